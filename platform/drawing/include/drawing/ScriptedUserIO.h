#pragma once
// A drawing user IO that plays back scripted answers and records what was shown, for hosts
// without a terminal and for tests.
#include "drawing/EdUserIO.h"

class DRAWING_API OdDbScriptedUserIO : public OdDbUserIO
{
    ODRX_DECLARE_MEMBERS(OdDbScriptedUserIO);

public:
    // Selections are made in this drawing.
    void setDatabase(OdDbDatabase* database) { m_database = database; }

    // The next answers, in order.
    void queueString(const OdString& answer);
    void queueSelection(const OdDbObjectIdArray& ids);
    // Every entity of model space, as OdDbSelectionSet::select gives them.
    void queueSelectAll();
    void queueCancel();

    // Records the text; putString calls are kept one by one.
    void putString(const OdString& text) override;
    // The next scripted string; with none left (or a scripted cancel) raises OdEdCancel.
    OdString getString(const OdString& prompt, int options = 0,
                       const OdString& defaultValue = OdString::kEmpty) override;
    // The next scripted selection; with none left an empty set.
    OdDbSelectionSetPtr select(const OdString& prompt = OdString::kEmpty, int options = 0,
                               const OdDbSelectionSet* defaultSelection = nullptr,
                               const OdString& keywords = OdString::kEmpty,
                               OdSSetTracker* tracker = nullptr) override;

    const OdStringArray& outputs() const { return m_outputs; }
    // All output joined.
    OdString output() const;
    const OdStringArray& prompts() const { return m_prompts; }
    void clearOutput() { m_outputs.clear(); }

private:
    struct Answer
    {
        enum Kind
        {
            kString,
            kIds,
            kAll,
            kCancel
        } kind = kString;
        OdString text;
        OdDbObjectIdArray ids;
        bool operator==(const Answer&) const { return false; }
    };
    Answer takeAnswer();

    OdDbDatabasePtr m_database;
    OdArray<Answer> m_answers;
    unsigned int m_next = 0;
    OdStringArray m_outputs;
    OdStringArray m_prompts;
};
typedef OdSmartPtr<OdDbScriptedUserIO> OdDbScriptedUserIOPtr;
