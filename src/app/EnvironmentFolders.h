#pragma once

#include <QString>

// The program takes folders from the environment: the home folder and the XDG folders of its
// settings, its data and the desktop's runtime files (QStandardPaths reads HOME and XDG_*), and
// the temporary folder (TMPDIR). The program holds them as text; a variable whose bytes the text
// would not give back would name another folder, where it would make its files. One line naming
// the first such variable, refused as an argument is; empty where every one may be used.
QString environmentFoldersProblem();
