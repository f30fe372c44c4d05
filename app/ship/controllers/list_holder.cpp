/*
 * Sets the two busy flags and emits changed after each set, whether or not the value differed, so
 * screens redraw.
 */
#include "ship/controllers/list_holder.h"

namespace ship {

void ListHolder::closeLoader()
{
    loader.set(false);
    emit changed();
}

void ListHolder::closeLoader2()
{
    loader2.set(false);
    emit changed();
}

void ListHolder::startLoader2()
{
    loader2.set(true);
    emit changed();
}

void ListHolder::clearLoader(int which)
{
    if (which == 0)
        closeLoader();
    else
        closeLoader2();
}

} // namespace ship

#include "moc_list_holder.cpp"
