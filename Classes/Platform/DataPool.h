// Holds exactly one record of each web record type for the whole run: a request fills it, a view reads it. Main
// thread only.
#pragma once

#include "Platform/WemData.h"

#include <map>
#include <string>
#include <typeinfo>

class DataPool
{
public:
    static DataPool* getInstance();

    /// The one record of type T, made empty on the first request for it.
    template <class T>
    T* get()
    {
        stage::Ref<WemData>& record = m_mapData[typeid(T).name()];
        if (!record)
            record = new T;
        return static_cast<T*>(record.get());
    }

    /// Lets every record go, as the end of the run does; the next request for a type makes its record anew. Nothing
    /// may keep a record across it.
    void clear() { m_mapData.clear(); }

private:
    DataPool() = default;

    std::map<std::string, stage::Ref<WemData>> m_mapData;
};
