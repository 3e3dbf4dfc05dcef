/*
 * Keeps a table's chairs: setChairInfo writes a chair's user and its taken flag together, and
 * getIdleChair searches the users for a free one.
 */
#include "LogicLayer/RoomPlazaManager/Table.h"

#include "LogicLayer/UserManager/UserManager.h"

#include <stage/Log.h>

void CTable::setChairInfo(std::uint16_t chair, std::uint32_t userId)
{
    if (chair >= m_wMaxChairCount)
    {
        stage::log("CTable::setChairInfo chair %d of table %d does not exist", chair, m_wTableID);
        return;
    }
    if (CUserManager::instance()->checkIsSelf(m_dwChairUser[chair]))
        stage::log("!!!!!!!!!!!!!!!! %d", m_dwChairUser[chair]);
    // User 0 empties the chair and lowers its flag.
    m_dwChairUser[chair] = userId;
    m_bChairFlag[chair] = userId != 0;
}

std::uint16_t CTable::getIdleChair() const
{
    // The lowest free chair wins: with 0 and 1 taken it is 2.
    for (std::uint16_t chair = 0; chair < m_wMaxChairCount; ++chair)
        if (m_dwChairUser[chair] == 0)
            return chair;
    return INVALID_CHAIR;
}
