// A packed field's value, for the matchers, which take references and so cannot take a packed field itself.
#pragma once

template <class T>
T copied(T field)
{
    return field;
}
