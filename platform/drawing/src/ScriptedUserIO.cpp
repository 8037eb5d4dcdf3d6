/*
 * Answers prompts from a queue filled in advance by the queue methods, in the order they were
 * queued. getString and select record each prompt, then take the next answer through the cursor
 * m_next, which only moves forward. An answer of the wrong kind ends the prompt with OdEdCancel.
 * Text passed to putString is collected for output.
 */
#include "drawing/ScriptedUserIO.h"

ODRX_DEFINE_MEMBERS(OdDbScriptedUserIO, OdDbUserIO, L"OdDbScriptedUserIO", L"")

void OdDbScriptedUserIO::queueString(const OdString& answer)
{
    Answer item;
    item.kind = Answer::kString;
    item.text = answer;
    m_answers.append(item);
}

void OdDbScriptedUserIO::queueSelection(const OdDbObjectIdArray& ids)
{
    Answer item;
    item.kind = Answer::kIds;
    item.ids = ids;
    m_answers.append(item);
}

void OdDbScriptedUserIO::queueSelectAll()
{
    Answer item;
    item.kind = Answer::kAll;
    m_answers.append(item);
}

void OdDbScriptedUserIO::queueCancel()
{
    Answer item;
    item.kind = Answer::kCancel;
    m_answers.append(item);
}

OdDbScriptedUserIO::Answer OdDbScriptedUserIO::takeAnswer()
{
    // An exhausted queue reads as a cancel, so a getString beyond the last queued answer throws
    // OdEdCancel.
    if (m_next >= m_answers.length())
        return Answer{Answer::kCancel, OdString(), OdDbObjectIdArray()};
    return m_answers[m_next++];
}

void OdDbScriptedUserIO::putString(const OdString& text)
{
    m_outputs.append(text);
}

OdString OdDbScriptedUserIO::getString(const OdString& prompt, int, const OdString&)
{
    m_prompts.append(prompt);
    const Answer answer = takeAnswer();
    if (answer.kind != Answer::kString)
        throw OdEdCancel();
    return answer.text;
}

OdDbSelectionSetPtr OdDbScriptedUserIO::select(const OdString& prompt, int, const OdDbSelectionSet*,
                                               const OdString&, OdSSetTracker*)
{
    m_prompts.append(prompt);
    // Unlike getString, running out of answers here gives an empty selection rather than a cancel.
    if (m_next >= m_answers.length())
        return OdDbSelectionSet::createObject(m_database.get());
    const Answer answer = takeAnswer();
    switch (answer.kind)
    {
    case Answer::kAll:
        if (!m_database)
            throw OdError(eNoDatabase);
        return OdDbSelectionSet::select(m_database.get());
    case Answer::kIds:
    {
        OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(m_database.get());
        for (const auto& id : answer.ids)
            set->append(id);
        return set;
    }
    default:
        throw OdEdCancel();
    }
}

// Joins the collected pieces with no separator: "a" then "b" gives "ab".
OdString OdDbScriptedUserIO::output() const
{
    OdString text;
    for (const auto& item : m_outputs)
        text += item;
    return text;
}
