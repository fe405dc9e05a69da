#pragma once
// A paragraph's row of tab stops, shared between the formats that have the same row: a
// file that writes one long row before thousands of paragraphs of different indents holds
// the row once, not once per paragraph format. Changing a shared row copies it first.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace rt {

struct TabStop {
    enum Kind : uint8_t { Left, Right, Center, Decimal };
    int position = 0;       // twips from the left indent
    Kind kind = Left;
    bool operator==(const TabStop&) const = default;
};

class TabRow {
public:
    using value_type = TabStop;
    using const_iterator = std::vector<TabStop>::const_iterator;
    using iterator = const_iterator;
    using size_type = size_t;

    TabRow() = default;
    TabRow(std::vector<TabStop> stops) {
        if (!stops.empty()) row_ = std::make_shared<std::vector<TabStop>>(std::move(stops));
    }
    TabRow(std::initializer_list<TabStop> stops) : TabRow(std::vector<TabStop>(stops)) {}

    const_iterator begin() const { return stops().begin(); }
    const_iterator end() const { return stops().end(); }
    size_t size() const { return row_ ? row_->size() : 0; }
    bool empty() const { return !row_ || row_->empty(); }
    const TabStop& operator[](size_t i) const { return (*row_)[i]; }
    const TabStop& front() const { return row_->front(); }
    const TabStop& back() const { return row_->back(); }

    void push_back(const TabStop& t) {
        if (!row_) row_ = std::make_shared<std::vector<TabStop>>();
        else if (row_.use_count() > 1) row_ = std::make_shared<std::vector<TabStop>>(*row_);
        row_->push_back(t);
    }
    void clear() { row_.reset(); }

    bool operator==(const TabRow& o) const { return row_ == o.row_ || std::equal(begin(), end(), o.begin(), o.end()); }
    bool operator==(const std::vector<TabStop>& v) const { return std::equal(begin(), end(), v.begin(), v.end()); }

private:
    const std::vector<TabStop>& stops() const {
        static const std::vector<TabStop> none;
        return row_ ? *row_ : none;
    }
    std::shared_ptr<std::vector<TabStop>> row_;
};

} // namespace rt
