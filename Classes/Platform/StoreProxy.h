// The older billing manager of the Java layer: two calls that nothing makes, and four results that reach the open
// store view.
#pragma once

#include "Core/Singleton.h"

#include <string>

class CStoreProxy : public Singleton<CStoreProxy>
{
public:
    bool buyTavoCoin(int amount, const std::string& sku);
    bool initStore(const std::string& key);

private:
    friend class Singleton<CStoreProxy>;
    CStoreProxy() = default;
};
