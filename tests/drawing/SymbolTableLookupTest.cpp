// Records found by name in a table: the same answers as a walk through all records in the order
// they were added, while records are added, renamed, erased and brought back in random order
// under names that differ only in letter case.
#include <gtest/gtest.h>

#include <cwctype>
#include <iterator>
#include <random>

#include "DrawingSdk.h"

namespace
{
// The plain road: the first record of that name that is not erased, else the first erased one.
OdDbObjectId walkedTo(const OdDbSymbolTable& table, const OdString& name, bool erased)
{
    OdDbObjectId erasedMatch;
    for (const OdDbObjectId& id : table.recordIds())
    {
        OdDbSymbolTableRecordPtr record = id.safeOpenObject(OdDb::kForRead, true);
        if (record->getName().iCompare(name) != 0)
            continue;
        if (!id.isErased())
            return id;
        if (erased && erasedMatch.isNull())
            erasedMatch = id;
    }
    return erasedMatch;
}

class SymbolTableLookup : public testing::TestWithParam<unsigned int>
{
protected:
    // Few names, in any mix of letter case, so that names meet often.
    OdString name()
    {
        static const wchar_t* const kNames[] = {L"door", L"wall", L"Wall-2", L"x", L"\u00c9tage", L"roof_A"};
        std::wstring text = kNames[pick(std::size(kNames))];
        for (wchar_t& ch : text)
            if (pick(2))
                ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
        return OdString(text.c_str());
    }
    std::size_t pick(std::size_t count)
    {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
    }

    std::mt19937 m_random{GetParam()};
};

TEST_P(SymbolTableLookup, FindsWhatAWalkThroughAllRecordsFinds)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    for (const OdDbObjectId& tableId : {db->getLayerTableId(), db->getBlockTableId()})
    {
        const bool blocks = tableId == db->getBlockTableId();
        std::vector<OdDbObjectId> records;
        int added = 0, renamed = 0;
        for (int step = 0; step < 400; ++step)
        {
            OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
            const std::size_t action = pick(4);
            if (action == 0 || records.empty())
            {
                OdDbSymbolTableRecordPtr record;
                if (blocks)
                    record = OdDbBlockTableRecord::createObject();
                else
                    record = OdDbLayerTableRecord::createObject();
                record->setName(name());
                try
                {
                    records.push_back(table->add(record));
                    ++added;
                }
                catch (const OdError& error)
                {
                    EXPECT_EQ(error.code(), eDuplicateRecordName);
                }
            }
            else
            {
                OdDbSymbolTableRecordPtr record =
                    records[pick(records.size())].safeOpenObject(OdDb::kForWrite, true);
                if (action == 1)
                {
                    try
                    {
                        record->setName(name());
                        ++renamed;
                    }
                    catch (const OdError& error)
                    {
                        EXPECT_EQ(error.code(), eDuplicateRecordName);
                    }
                }
                else
                    record->erase(!record->isErased());
            }
            for (int probe = 0; probe < 6; ++probe)
            {
                const OdString asked = name();
                EXPECT_EQ(table->getAt(asked), walkedTo(*table, asked, false)) << "step " << step;
                EXPECT_EQ(table->getAt(asked, true), walkedTo(*table, asked, true)) << "step " << step;
                EXPECT_EQ(table->has(asked), !walkedTo(*table, asked, false).isNull());
            }
        }
        EXPECT_GT(added, 5);
        EXPECT_GT(renamed, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SymbolTableLookup, testing::Values(1u, 2u, 3u, 4u));
} // namespace
