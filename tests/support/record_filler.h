#pragma once

#include <tuple>
#include <type_traits>

// A record whose fields are each set by `fill(key, field)`, `field` being the record's std::optional member.
template <class Record, class Fill> Record recordFilledBy(Fill fill)
{
    Record record;
    std::apply([&](const auto&... f) { (fill(f.key, record.*(f.member)), ...); }, Record::fields());
    return record;
}

// The value type held by an optional record field.
template <class Field> using FieldValue = typename std::decay_t<Field>::value_type;
