/*
 * Turns offsets within a window into offsets within the whole record and passes reads and writes
 * on to RecordBuffer. Each access goes through at(), which checks the full width of the field
 * first. The view holds only a pointer, so the record must outlive it.
 */
#include "host/FieldView.h"

#include <stdexcept>
#include <string>

namespace tolvaren::host {

FieldView::FieldView(RecordBuffer& record, std::size_t base, std::size_t size)
    : record_(&record), base_(base), size_(size) {
    // Size is compared first so that the subtraction cannot wrap below zero.
    if (size > record.size() || base > record.size() - size) {
        throw std::out_of_range(record.name() + ": view at " + std::to_string(base) + " of " +
                                std::to_string(size) + " bytes outside the record");
    }
}

std::size_t FieldView::at(std::size_t offset, std::size_t width) const {
    // In a window of 755 bytes a 4-byte field may start at 751 at the latest; 752 throws.
    if (width > size_ || offset > size_ - width) {
        throw std::out_of_range(record_->name() + "+" + std::to_string(base_) + ": field at " +
                                std::to_string(offset) + " outside " + std::to_string(size_) +
                                " bytes");
    }
    return base_ + offset;
}

void FieldView::checkIndex(const char* what, int index, int count) {
    // at() alone would not catch a wrong index that still lands inside the window, on a
    // neighbouring field.
    if (index < 0 || index >= count) {
        throw std::out_of_range(std::string(what) + " index " + std::to_string(index) +
                                " outside 0.." + std::to_string(count - 1));
    }
}

void FieldView::setU8(std::size_t offset, std::uint8_t value) { record_->setU8(at(offset, 1), value); }
void FieldView::setU16(std::size_t offset, std::uint16_t value) { record_->setU16(at(offset, 2), value); }
void FieldView::setU32(std::size_t offset, std::uint32_t value) { record_->setU32(at(offset, 4), value); }

void FieldView::setText(std::size_t offset, std::size_t capacity, std::string_view text) {
    // The whole capacity must fit in the window, even for a short text.
    record_->setText(at(offset, capacity), capacity, text);
}

void FieldView::setBit(std::size_t offset, unsigned bit, bool on) {
    std::size_t p = at(offset, 1);
    std::uint8_t v = record_->u8(p);
    // Only the low three bits of the bit number count. Clearing bit 5 of 0xFF leaves 0xDF, the
    // other bits unchanged.
    std::uint8_t mask = static_cast<std::uint8_t>(1u << (bit & 7u));
    record_->setU8(p, on ? static_cast<std::uint8_t>(v | mask) : static_cast<std::uint8_t>(v & ~mask));
}

void FieldView::setItem(std::size_t offset, std::uint16_t id, std::uint16_t word, std::int32_t amount) {
    // All 8 bytes are checked before the first write, so an item that does not fit is not half
    // written.
    std::size_t p = at(offset, 8);
    record_->setU16(p, id);
    record_->setU16(p + 2, word);
    record_->setI32(p + 4, amount);
}

std::uint8_t FieldView::u8(std::size_t offset) const { return record_->u8(at(offset, 1)); }
std::uint16_t FieldView::u16(std::size_t offset) const { return record_->u16(at(offset, 2)); }
std::uint32_t FieldView::u32(std::size_t offset) const { return record_->u32(at(offset, 4)); }

}  // namespace tolvaren::host
