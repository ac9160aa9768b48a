#include "core/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

void TMemoryStream::Write_Za_Konez(const void *buffer, size_t count)
{
    const uint8_t *bajti = static_cast<const uint8_t *>(buffer);
    // Appending copies the bytes once.
    if (position_ == data_.size()) {
        data_.insert(data_.end(), bajti, bajti + count);
        position_ += count;
        return;
    }
    std::memcpy(Mesto_Zapisi(count), bajti, count);
}

size_t TMemoryStream::Read(void *buffer, size_t count)
{
    if (position_ >= data_.size())
        return 0;
    size_t n = std::min(count, data_.size() - position_);
    // An empty body may come with no buffer at all.
    if (n == 0)
        return 0;
    std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return n;
}

void TMemoryStream::SetSize(size_t size)
{
    data_.resize(size, 0);
    if (position_ > size)
        position_ = size;
}

void TMemoryStream::Clear()
{
    data_.clear();
    position_ = 0;
}

bool TMemoryStream::LoadFromFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    data_ = std::move(bytes);
    position_ = 0;
    return true;
}

bool TMemoryStream::SaveToFile(const std::string &path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char *>(data_.data()), static_cast<std::streamsize>(data_.size()));
    return static_cast<bool>(out);
}
