// Why a file was not read or not written, in the terms a program tells its
// user: the writer and the readers classify every failure into one of these,
// and the programs have one text for each.
#pragma once

#include <cerrno>

namespace sv {

enum class FileProblem {
  ReadFailed,         // any other failure of a read: the errno tells
  WriteFailed,        // any other failure of a write: the errno tells
  NotFound,           // the file does not exist (or no longer does)
  NotReadable,        // the user may not read it
  NotRegular,         // a FIFO, a device, a folder: refused at once, never waited on
  TooLarge,           // larger than its reader takes (file_read.h): refused before it is read
  NotXml,             // a document whose first character is not "<": refused before it is read
  NotWritable,        // the user may not write the existing file itself
  Changed,            // not the file the writer found when it started
  LinkRefused,        // a file the program names is a symbolic link
  DiskFull,           // no room left on the file system, or the file size limit reached
  FolderMissing,      // the folder the file goes in does not exist
  FolderNotWritable,  // no file can be made in that folder
};

// The problem of an open or a read that failed with `error` (an errno).
constexpr FileProblem ReadProblem(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return FileProblem::NotFound;
    case EACCES:
    case EPERM: return FileProblem::NotReadable;
    case EISDIR:
    case ENXIO: return FileProblem::NotRegular;
    case EFBIG: return FileProblem::TooLarge;
    default: return FileProblem::ReadFailed;
  }
}

}  // namespace sv
