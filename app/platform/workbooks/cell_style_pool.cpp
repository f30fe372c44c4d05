/*
 * Numbers distinct styles, equal ones sharing an id. layered and wrapped take and give ids and
 * remember their answers; an id stays good because styles_ only grows.
 */
#include "platform/workbooks/cell_style_pool.h"

CellStylePool::CellStylePool()
{
    // Takes id 0 for the empty style, on which the shortcuts in layered rely.
    intern(CellStyle {});
}

CellStylePool::Id CellStylePool::intern(const CellStyle& style)
{
    const auto found = ids_.find(style);
    if (found != ids_.end())
        return found->second;
    const Id id = static_cast<Id>(styles_.size());
    styles_.push_back(style);
    ids_.emplace(style, id);
    return id;
}

CellStylePool::Id CellStylePool::layered(Id base, Id later)
{
    if (later == 0)
        return base;
    if (base == 0)
        return later;
    // Packs the ordered pair: base 2 under later 3 gives 0x0000000200000003, a different key from
    // 3 under 2.
    const std::uint64_t key = (static_cast<std::uint64_t>(base) << 32) | later;
    const auto found = layers_.find(key);
    if (found != layers_.end())
        return found->second;
    // A copy, as intern may grow styles_ and move its elements.
    CellStyle combined = styles_[base];
    combined.layer(styles_[later]);
    const Id id = intern(combined);
    layers_.emplace(key, id);
    return id;
}

CellStylePool::Id CellStylePool::wrapped(Id base)
{
    const auto found = wrapped_.find(base);
    if (found != wrapped_.end())
        return found->second;
    CellStyle style = styles_[base];
    if (!style.wrap)
        style.wrap = true;
    const Id id = intern(style);
    wrapped_.emplace(base, id);
    return id;
}
