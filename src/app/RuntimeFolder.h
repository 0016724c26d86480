#pragma once

// Qt's platform plugins ask for the user's runtime folder and, when XDG_RUNTIME_DIR is not set,
// warn on stderr before they use a folder of their own in the temporary folder. The program names
// such a folder itself (owner-only, as the variable requires), so that its stderr carries only its
// own lines. Nothing changes when the variable is set or the folder cannot be used.
void nameRuntimeFolderWhenUnset();
