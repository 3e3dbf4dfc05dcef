// The tables of the current room, rebuilt from every table list the room server sends.
#pragma once

#include "Core/Singleton.h"
#include "Data/Payload.h"
#include "LogicLayer/RoomPlazaManager/Table.h"

#include <cstdint>
#include <map>
#include <memory>

class CTableManager : public Singleton<CTableManager>
{
public:
    /// The table list (4/400) and one table's status (4/401).
    bool OnSocketTableInfo(std::uint16_t sub, Payload payload);
    /// Seats every user of the room at the chair that the user's record names.
    void OnSocketInitTableInfo();

    CTable* getTable(std::uint16_t tableId);
    void setCurrTable(std::uint16_t tableId) { m_wCurrTableID = tableId; }
    CTable* getCurrTable() { return getTable(m_wCurrTableID); }
    void setChairInfo(std::uint16_t tableId, std::uint16_t chair, std::uint32_t userId);
    void setTableInfo(std::uint16_t tableCount, std::uint16_t chairCount)
    {
        m_wTableCount = tableCount;
        m_wChairCount = chairCount;
    }
    std::uint16_t getIdleChair(std::uint16_t tableId);
    std::size_t getTableCount() const { return m_tables.size(); }
    void clearData();

private:
    std::map<std::uint16_t, std::unique_ptr<CTable>> m_tables;
    std::uint16_t m_wCurrTableID = INVALID_TABLE;
    std::uint16_t m_wTableCount = 0;
    std::uint16_t m_wChairCount = 0;
};
