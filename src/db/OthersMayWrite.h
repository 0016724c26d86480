#pragma once

#include <QString>

namespace pelmora::db {

// The files that tell the program where to connect and what to run (the settings file, which may
// hold a password; the report templates, whose SQL runs with the login's rights) are taken only
// where no user but the file's owner and root can change them, as ssh takes its own files:
// - the file, as opened, may be written by its owner alone: no group or other write bit (an ACL's
//   grant shows in the group bits), whoever the group holds;
// - each folder of its real path up to the root belongs to root or to the file's owner, and may be
//   written by its owner alone, or is sticky (/tmp), where nobody replaces another's file;
// - a folder whose files the program finds by their names (within: the report folder), and every
//   folder between it and the file, may be written by its owner alone, sticky or not: there another
//   user could add a file of her own, which the program would take.
//
// descriptor: the open file, or an open folder (a report folder looked in, whose files it stands
// for). Why it is not taken, as the rest of a line that names it ("settings file x.ini " + this):
// "is not taken: users other than ann and root may write it (owner ann, mode 0666); ann or root
// mends it with: chmod go-w /home/ann/x.ini"; empty where it is taken. The folders are those of the
// open file's real path, as the kernel gives it, so that a symbolic link leads to no other file
// than the one checked.
QString othersMayWrite(int descriptor, const QString& within = {});

} // namespace pelmora::db
