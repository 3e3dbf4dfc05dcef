/*
 * Holds the current room's tables and answers questions about their chairs. A table list rebuilds
 * them all with empty chairs, so OnSocketInitTableInfo has to run after it to seat the known
 * users; single status and chair changes then go through getTable.
 */
#include "LogicLayer/TableManager/TableManager.h"

#include "LogicLayer/UserManager/UserManager.h"

#include <stage/Log.h>

bool CTableManager::OnSocketTableInfo(std::uint16_t sub, Payload payload)
{
    if (sub == SUB_GR_TABLE_INFO)
    {
        const auto info = payload.leading<CMD_GR_TableInfo>();
        const auto statuses = payload.after(sizeof(CMD_GR_TableInfo)).array<tagTableStatus>();
        // The count must match exactly, because the loop below reads one status for each table id.
        if (!info || !statuses || statuses->size() != info->wTableCount)
        {
            stage::log("CTableManager::OnSocketTableInfo table list of %d bytes dropped", payload.size());
            return false;
        }
        // Reached only with a valid list, so a bad one leaves the old tables standing. Pointers
        // from getTable die here.
        m_tables.clear();
        for (std::uint16_t id = 0; id < info->wTableCount; ++id)
        {
            auto table = std::make_unique<CTable>(id);
            table->setTableStatus((*statuses)[id]);
            m_tables.emplace(id, std::move(table));
        }
        return true;
    }
    if (sub == SUB_GR_TABLE_STATUS)
    {
        const auto status = payload.exactly<CMD_GR_TableStatus>();
        if (!status)
        {
            stage::log("CTableManager::OnSocketTableInfo table status of %d bytes dropped", payload.size());
            return false;
        }
        // A status for an unknown table changes nothing but still counts as handled.
        if (CTable* table = getTable(status->wTableID))
            table->setTableStatus(status->status);
        return true;
    }
    return false;
}

void CTableManager::OnSocketInitTableInfo()
{
    // Users without a table are skipped, as getTable gives null for INVALID_TABLE.
    for (const auto& [id, user] : CUserManager::instance()->getUserDataList())
        if (CTable* table = getTable(user.wTableID))
            table->setChairInfo(user.wChairID, id);
}

CTable* CTableManager::getTable(std::uint16_t tableId)
{
    if (tableId == INVALID_TABLE)
        return nullptr;
    // Ids run from 0 without gaps, so the size is a sufficient test: with 3 tables, id 2 is found
    // and id 3 is refused.
    if (tableId >= m_tables.size())
    {
        stage::log("TableID超过桌子数量");
        return nullptr;
    }
    return m_tables.at(tableId).get();
}

void CTableManager::setChairInfo(std::uint16_t tableId, std::uint16_t chair, std::uint32_t userId)
{
    if (CTable* table = getTable(tableId))
        table->setChairInfo(chair, userId);
}

std::uint16_t CTableManager::getIdleChair(std::uint16_t tableId)
{
    const CTable* table = getTable(tableId);
    // INVALID_CHAIR stands for a full table as well as for one that does not exist.
    return table ? table->getIdleChair() : INVALID_CHAIR;
}

void CTableManager::clearData()
{
    // Destroys the tables, so no CTable pointer may be used afterwards.
    m_tables.clear();
    stage::log("^^^^^^^^^CTableManager::clearData");
}
