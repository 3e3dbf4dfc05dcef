// One table of the current room with its eight chairs.
#pragma once

#include "Data/RoomRecords.h"

#include <array>
#include <cstdint>

class CTable
{
public:
    explicit CTable(std::uint16_t tableId) : m_wTableID(tableId) {}

    /// The user on the chair, 0 for an empty one or a chair that does not exist.
    std::uint32_t getChairInfo(std::uint16_t chair) const
    {
        return chair < m_wMaxChairCount ? m_dwChairUser[chair] : 0;
    }
    void setChairInfo(std::uint16_t chair, std::uint32_t userId);
    /// Empties every chair's user; the chair flags stay.
    void clearTableInfo() { m_dwChairUser.fill(0); }
    std::uint16_t getIdleChair() const;

    void setTableStatus(const tagTableStatus& status)
    {
        setTableStatus(status.cbTableLock == 1, status.cbPlayStatus == 1);
    }
    void setTableStatus(bool locked, bool playing)
    {
        m_bTableLock = locked;
        m_bPlayStatus = playing;
    }
    bool isChairTaken(std::uint16_t chair) const { return chair < m_wMaxChairCount && m_bChairFlag[chair]; }
    std::uint16_t getTableID() const { return m_wTableID; }

private:
    std::array<bool, MAX_CHAIR> m_bChairFlag{};
    bool m_bTableLock = false;
    bool m_bPlayStatus = false;
    std::uint16_t m_wTableID;
    std::uint16_t m_wMaxChairCount = MAX_CHAIR;
    std::array<std::uint32_t, MAX_CHAIR> m_dwChairUser{};
};
