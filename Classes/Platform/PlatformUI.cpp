/*
 * Holds a borrowed pointer to the screens and lends a do-nothing object while it is null.
 */
#include "Platform/PlatformUI.h"

namespace
{

IPlatformUI* current = nullptr;

}

IPlatformUI* IPlatformUI::get()
{
    static IPlatformUI silent;
    return current ? current : &silent;
}

void IPlatformUI::set(IPlatformUI* ui)
{
    current = ui;
}
