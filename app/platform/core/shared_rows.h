#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// A list of rows that is handed on by reference count, not copied: a screen holds it, and a worker that
// computes from it, or a table model that shows it, holds the same rows. The rows never change in
// place; an assignment replaces them as a whole, and an append copies them first when they are shared
// (a ship's 150,000 stowage rows take a hundred megabytes, and a copy of them would hold the window).
template <class Row> class SharedRows {
public:
    using Rows = std::vector<Row>;
    using value_type = Row;
    using const_iterator = typename Rows::const_iterator;
    using iterator = const_iterator;

    SharedRows()
        : rows_(std::make_shared<Rows>())
    {
    }
    SharedRows(Rows rows)
        : rows_(std::make_shared<Rows>(std::move(rows)))
    {
    }
    SharedRows(std::initializer_list<Row> rows)
        : rows_(std::make_shared<Rows>(rows))
    {
    }
    SharedRows& operator=(Rows rows)
    {
        rows_ = std::make_shared<Rows>(std::move(rows));
        return *this;
    }
    SharedRows& operator=(std::initializer_list<Row> rows) { return *this = Rows(rows); }

    operator const Rows&() const { return *rows_; }
    const Rows& rows() const { return *rows_; }
    // The rows for a holder that outlives this list's next assignment.
    std::shared_ptr<const Rows> shared() const { return rows_; }

    std::size_t size() const { return rows_->size(); }
    bool empty() const { return rows_->empty(); }
    const Row& operator[](std::size_t index) const { return (*rows_)[index]; }
    const_iterator begin() const { return rows_->begin(); }
    const_iterator end() const { return rows_->end(); }

    friend bool operator==(const SharedRows& list, const Rows& rows) { return *list.rows_ == rows; }

    void clear() { rows_ = std::make_shared<Rows>(); }
    void push_back(Row row)
    {
        if (rows_.use_count() > 1)
            rows_ = std::make_shared<Rows>(*rows_);
        rows_->push_back(std::move(row));
    }

private:
    std::shared_ptr<Rows> rows_;
};
