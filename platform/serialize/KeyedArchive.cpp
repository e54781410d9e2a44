/*
 * Stores values as entries: a key length byte, the key, a 32-bit value length with the low byte
 * first, then the value. A record is an entry whose value is itself a run of entries. The writer
 * keeps a stack of open records and folds each into its parent on closing; the reader keeps a
 * stack of views into the payload, which must therefore outlive it. Named values are searched for
 * from the record's start, unnamed ones are taken in order through a cursor.
 */
#include "serialize/KeyedArchive.h"

#include "serialize/BlockFrame.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {
// Records nest as the saved types do; a deeper file was not written by us.
constexpr std::size_t kMaxDepth = 64;
}  // namespace

// ---- Writing ----

KeyedOutputArchive::KeyedOutputArchive()
    : cereal::OutputArchive<KeyedOutputArchive, cereal::AllowEmptyClassElision>(this) {
    // The bottom of the stack is the payload itself: it has no key, and EndRecord refuses to close
    // it.
    _open.emplace_back();
}

std::vector<std::uint8_t> KeyedOutputArchive::Take() {
    if (_open.size() != 1) throw SerializeError("a record is still open");
    return std::move(_open.front().bytes);
}

std::string KeyedOutputArchive::TakeKey() {
    std::string key = _nextKey ? _nextKey : "";
    // A key serves one value only; a value written with none pending gets an empty key and is read
    // back by position.
    _nextKey = nullptr;
    return key;
}

void KeyedOutputArchive::BeginRecord() {
    Open record;
    // Taken on opening, because the fields inside the record use the same pending key.
    record.key = TakeKey();
    _open.push_back(std::move(record));
}

void KeyedOutputArchive::EndRecord() {
    if (_open.size() < 2) throw SerializeError("a record closed twice");
    Open record = std::move(_open.back());
    _open.pop_back();
    // The length stands before the value, so a record can join its parent only once it is
    // complete.
    AppendEntry(_open.back().bytes, record.key, record.bytes.data(), record.bytes.size());
}

void KeyedOutputArchive::WriteValue(const void* data, std::size_t size) {
    AppendEntry(_open.back().bytes, TakeKey(), data, size);
}

void KeyedOutputArchive::AppendEntry(std::vector<std::uint8_t>& to, const std::string& key, const void* data,
                                     std::size_t size) {
    // The key's length has a single byte. A key "hp" with a 4-byte value takes 1 + 2 + 4 + 4 = 11
    // bytes.
    if (key.size() > 255) throw SerializeError("the field name \"" + key + "\" is longer than 255 characters");
    if (size > std::numeric_limits<std::uint32_t>::max()) throw SerializeError("a value too large to save");
    to.push_back(static_cast<std::uint8_t>(key.size()));
    to.insert(to.end(), key.begin(), key.end());
    const auto length = static_cast<std::uint32_t>(size);
    for (int shift = 0; shift < 32; shift += 8) to.push_back(static_cast<std::uint8_t>(length >> shift));
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    to.insert(to.end(), bytes, bytes + size);
}

// ---- Reading ----

KeyedInputArchive::KeyedInputArchive(std::span<const std::uint8_t> payload)
    : cereal::InputArchive<KeyedInputArchive, cereal::AllowEmptyClassElision>(this) {
    _records.push_back(Record{payload, 0});
}

bool KeyedInputArchive::ReadEntry(std::span<const std::uint8_t> body, std::size_t offset, Entry& entry) {
    // Ending exactly at the record's end is the normal stop for the loops; an entry that begins
    // but does not fit throws instead.
    if (offset >= body.size()) return false;
    const std::size_t left = body.size() - offset;
    const std::size_t keyLength = body[offset];
    if (left < 1 + keyLength + 4) throw SerializeError("a record cut short");
    const std::uint8_t* at = body.data() + offset + 1 + keyLength;
    const std::size_t valueLength = static_cast<std::size_t>(at[0]) | (static_cast<std::size_t>(at[1]) << 8) |
                                    (static_cast<std::size_t>(at[2]) << 16) | (static_cast<std::size_t>(at[3]) << 24);
    // Comparing with what is left, rather than adding to the offset, keeps a huge length from
    // wrapping round. The check above ensures the subtraction cannot go below zero.
    if (valueLength > left - 1 - keyLength - 4) throw SerializeError("a value runs past its record");
    entry.key = std::string_view(reinterpret_cast<const char*>(body.data() + offset + 1), keyLength);
    entry.value = body.subspan(offset + 1 + keyLength + 4, valueLength);
    entry.end = offset + 1 + keyLength + 4 + valueLength;
    return true;
}

bool KeyedInputArchive::HasKey(const char* key) const {
    const Record& record = _records.back();
    Entry entry;
    // Leaves the pending key and the cursor alone, so asking does not disturb the next read.
    for (std::size_t offset = 0; ReadEntry(record.body, offset, entry); offset = entry.end) {
        if (entry.key == key) return true;
    }
    return false;
}

std::span<const std::uint8_t> KeyedInputArchive::TakeEntry() {
    Record& record = _records.back();
    Entry entry;
    if (_nextKey) {
        const std::string_view key = _nextKey;
        _nextKey = nullptr;
        // Searching from the start lets named fields stand in any order and ignores unknown ones.
        // The first of two equal keys wins, and the cursor does not move.
        for (std::size_t offset = 0; ReadEntry(record.body, offset, entry); offset = entry.end) {
            if (entry.key == key) return entry.value;
        }
        throw SerializeError("a record without its \"" + std::string(key) + "\"");
    }
    // Named entries are passed over. With keys "a", "", "b", "" the first call gives the second
    // entry and the next call the fourth.
    for (std::size_t offset = record.cursor; ReadEntry(record.body, offset, entry); offset = entry.end) {
        if (entry.key.empty()) {
            record.cursor = entry.end;
            return entry.value;
        }
    }
    throw SerializeError("a record with fewer values than its type has");
}

std::size_t KeyedInputArchive::PositionalLeft() const {
    const Record& record = _records.back();
    std::size_t count = 0;
    Entry entry;
    for (std::size_t offset = record.cursor; ReadEntry(record.body, offset, entry); offset = entry.end) {
        if (entry.key.empty()) ++count;
    }
    return count;
}

void KeyedInputArchive::BeginRecord() {
    // The payload itself takes one place on the stack, so 64 records can be open and the 65th is
    // refused.
    if (_records.size() > kMaxDepth) throw SerializeError("records nested too deep");
    // The entry must be taken before the push, while the enclosing record is still on top.
    std::span<const std::uint8_t> body = TakeEntry();
    _records.push_back(Record{body, 0});
}

void KeyedInputArchive::EndRecord() {
    if (_records.size() < 2) throw SerializeError("a record closed twice");
    _records.pop_back();
}

std::span<const std::uint8_t> KeyedInputArchive::ReadValue() { return TakeEntry(); }

void KeyedInputArchive::Charge(std::uint64_t bytes) {
    // Checked by subtraction so that a huge request cannot overflow the sum. With 1048000 of
    // 1048576 charged, 576 more pass and 577 throw; a refused amount is not added.
    if (bytes > BlockFrame::kMaxPayload - std::min<std::uint64_t>(_charged, BlockFrame::kMaxPayload)) {
        throw SerializeError("more than a saved block may hold");
    }
    _charged += bytes;
}

}  // namespace platform
