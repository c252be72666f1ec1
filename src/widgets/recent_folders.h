#pragma once
// Where the file dialogs start: each kind of file in the folder the user last saved or loaded
// one of that kind in, during this run; the user's home folder before that. A setup file is
// looked for where the last one was saved, a recording goes beside the last recording.

#include <QString>

namespace rz {

enum class File_kind {
    Setup_file,
    Backup_folder,
    Recording,
    Trend_picture,
    Report_pdf,
    Traffic_log
};

QString Start_folder(File_kind kind);
// `path` is the file chosen (its folder is kept) or, for a folder kind, the folder itself.
void Remember_folder(File_kind kind, const QString& path);

} // namespace rz
