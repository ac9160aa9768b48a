// An in-memory byte stream with a read/write position: the state image is
// built in one, and it is loaded from and saved to a file whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class TMemoryStream {
public:
    // Writes count bytes at the position (growing the stream) and moves on.
    // Within the stream's bytes they are copied in place (the state image is
    // written over the one before it every simulated second).
    void Write(const void *buffer, size_t count)
    {
        if (count <= data_.size() && position_ <= data_.size() - count) {
            if (count != 0)
                std::memcpy(data_.data() + position_, buffer, count);
            position_ += count;
            return;
        }
        Write_Za_Konez(buffer, count);
    }
    // Room for count (> 0) bytes at the position, as Write makes it (new
    // bytes 0, bytes already there kept), for the caller to fill; moves on.
    uint8_t *Mesto_Zapisi(size_t count)
    {
        if (count > data_.size() || position_ > data_.size() - count)
            data_.resize(position_ + count, 0);
        uint8_t *mesto = data_.data() + position_;
        position_ += count;
        return mesto;
    }
    // Reads up to count bytes from the position; gives the number read.
    size_t Read(void *buffer, size_t count);
    size_t Size() const { return data_.size(); }
    // Changes the size; new bytes are 0; the position is kept within the size.
    void SetSize(size_t size);
    size_t Position() const { return position_; }
    // The position may lie past the end (a later write fills the gap with 0).
    void SetPosition(size_t position) { position_ = position; }
    // Empties the stream.
    void Clear();
    // Loads a whole file (position 0); false when it cannot be read.
    bool LoadFromFile(const std::string &path);
    // Saves the whole stream; false when the file cannot be written.
    bool SaveToFile(const std::string &path) const;
    const std::vector<uint8_t> &Bytes() const { return data_; }

private:
    // Write past the end of the stream's bytes.
    void Write_Za_Konez(const void *buffer, size_t count);

    std::vector<uint8_t> data_;
    size_t position_ = 0;
};
