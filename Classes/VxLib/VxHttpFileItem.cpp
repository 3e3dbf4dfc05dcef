/*
 * Fills in one queue entry through setters that skip null, and keeps its delegate alive if that is
 * a counted object.
 */
#include "VxLib/VxHttpFileItem.h"

VxHttpFileItem* VxHttpFileItem::create(const char* url, const char* path, VxHttpFileQueueDelegate* delegate,
                                       const char* tag)
{
    auto* item = stage::create<VxHttpFileItem>();
    item->setUrl(url);
    item->setPath(path);
    item->setDelegate(delegate);
    item->setTag(tag);
    return item;
}

void VxHttpFileItem::setDelegate(VxHttpFileQueueDelegate* delegate)
{
    if (!delegate)
        return;
    m_pDelegate = delegate;
    // Null for an uncounted delegate, which therefore has to outlive the item.
    m_delegateHold = dynamic_cast<const stage::Object*>(delegate);
}
