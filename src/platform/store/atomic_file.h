#pragma once
// Whole files replaced in one step: the bytes go to a temporary file beside
// the target, reach the disk, and then take its name, so a crash leaves the
// old file or the new one, never half of either.
#include <string>
#include <string_view>

namespace gh {

// Creates the folder when absent. False, with the reason in `error`, when
// the file could not be written; the old file, if any, is then untouched.
// A link at the path is replaced, never written through.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// Removes the temporary files a write killed half way left in `folder`
// ("<name>.tmp-<pid>"). Only for a folder no running write uses: the game
// calls it while it alone holds the data folder.
void RemoveStaleTemporaryFiles(const std::string& folder);

}  // namespace gh
