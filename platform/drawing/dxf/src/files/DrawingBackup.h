#pragma once
// The previous file of a drawing saved over itself, kept as its backup (plan.dxf -> plan.bak) as
// CAD programs do, made before the new drawing takes the name.
#include <string>

#include "files/SaveTarget.h"

namespace dxf::detail
{
// Keeps the file `target` names as its backup: a second name (hard link) where the file system
// allows one, else a copy with the same permissions. An earlier backup is replaced only by a
// complete one. Gives the backup's path in `backupPath`; returns empty or why it failed.
std::string KeepBackup(const SaveTarget& target, std::string& backupPath);
} // namespace dxf::detail
