// Lists of the model: an owning object list (removing an item frees it) and
// a plain list of references that owns nothing. Both keep their items in the
// order they were added and give typed access by 0-based index.
#pragma once

#include "platform/svoi.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <memory>
#include <vector>

// Every change of the make-up of any owning list takes the next number of
// this one count, so that a number names one list's make-up at one time.
ZOVAV_SVOJ inline unsigned long Schet_Perestroek_Spiskov = 0;

// Changes of the state that kept answers read (core/model.h), counted; a
// change of any list's make-up counts there too, as the items a number
// names may then be others.
ZOVAV_SVOJ inline unsigned long Schet_Izmenenij = 1;

// Owning list of objects.
template <class T>
class TObjectList {
public:
    TObjectList() = default;
    TObjectList(const TObjectList &) = delete;
    TObjectList &operator=(const TObjectList &) = delete;
    virtual ~TObjectList() = default;

    T *Items(int index) const
    {
        assert(index >= 0 && index < Count());
        return items_[static_cast<size_t>(index)].get();
    }
    int Count() const { return static_cast<int>(items_.size()); }
    // The items in order, Count() of them, for a scan over every item that
    // must not pay an index's bounds and conversions on each.
    const std::unique_ptr<T> *Dannie() const { return items_.data(); }
    // The number of the last change of the list's make-up (items added,
    // taken out or reordered), 0 before the first: an index found in the
    // list holds while this stays the same, and no other list ever has it.
    unsigned long Perestroika() const { return perestroika_; }

    // Appends a new item with every field 0 and returns it.
    T *Add() { return Add(std::make_unique<T>()); }
    // Appends an item and takes it over; returns it.
    T *Add(std::unique_ptr<T> item)
    {
        items_.push_back(std::move(item));
        Perestroit();
        return items_.back().get();
    }
    void Insert(int index, std::unique_ptr<T> item)
    {
        items_.insert(items_.begin() + index, std::move(item));
        Perestroit();
    }
    // Removes the item at index and frees it.
    void Delete(int index)
    {
        items_.erase(items_.begin() + index);
        Perestroit();
    }
    // Index of the item, -1 when it is not in the list.
    int IndexOf(const T *item) const
    {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == item)
                return static_cast<int>(i);
        return -1;
    }
    // Removes the item (if it is in the list) and frees it; gives its former index or -1.
    int Remove(const T *item)
    {
        int i = IndexOf(item);
        if (i >= 0)
            Delete(i);
        return i;
    }
    // Takes the item out without freeing it.
    std::unique_ptr<T> Extract(int index)
    {
        std::unique_ptr<T> p = std::move(items_[static_cast<size_t>(index)]);
        items_.erase(items_.begin() + index);
        Perestroit();
        return p;
    }
    void Clear()
    {
        items_.clear();
        Perestroit();
    }
    // Sorts with a comparer giving <0, 0 or >0 (no stability promised).
    void Sort(const std::function<int(const T *, const T *)> &cmp)
    {
        std::sort(items_.begin(), items_.end(),
                  [&](const std::unique_ptr<T> &a, const std::unique_ptr<T> &b) {
                      return cmp(a.get(), b.get()) < 0;
                  });
        Perestroit();
    }

private:
    void Perestroit()
    {
        perestroika_ = ++Schet_Perestroek_Spiskov;
        ++Schet_Izmenenij;
    }
    std::vector<std::unique_ptr<T>> items_;
    unsigned long perestroika_ = 0;
};

// List of references; it never frees what it holds.
template <class T>
class TRefList {
public:
    T *Items(int index) const
    {
        assert(index >= 0 && index < Count());
        return items_[static_cast<size_t>(index)];
    }
    int Count() const { return static_cast<int>(items_.size()); }
    int Add(T *item)
    {
        items_.push_back(item);
        return Count() - 1;
    }
    void Insert(int index, T *item) { items_.insert(items_.begin() + index, item); }
    // Takes the reference out; the object lives on.
    void Delete(int index) { items_.erase(items_.begin() + index); }
    int IndexOf(const T *item) const
    {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == item)
                return static_cast<int>(i);
        return -1;
    }
    int Remove(const T *item)
    {
        int i = IndexOf(item);
        if (i >= 0)
            Delete(i);
        return i;
    }
    void Clear() { items_.clear(); }
    void Sort(const std::function<int(const T *, const T *)> &cmp)
    {
        std::sort(items_.begin(), items_.end(),
                  [&](const T *a, const T *b) { return cmp(a, b) < 0; });
    }

private:
    std::vector<T *> items_;
};
