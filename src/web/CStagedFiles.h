#pragma once
// The files of one web page, each written under a hidden name beside the file
// it replaces and put in place together at the end, so that a failed or
// cancelled generation leaves the project folder's files as they were.

#include <QString>

#include <utility>
#include <vector>

class CStagedFiles {
public:
    CStagedFiles() = default;
    // Removes every staged file not yet put in place.
    ~CStagedFiles();
    CStagedFiles(const CStagedFiles&) = delete;
    CStagedFiles& operator=(const CStagedFiles&) = delete;

    // The path to write target's new bytes to: a hidden name in target's
    // folder, so the rename that puts it in place replaces target in one step.
    QString Stage(const QString& target);
    // Renames every staged file onto its target, in the order staged (a
    // link standing at a target is replaced, never followed).  False at the
    // first that fails; the files not yet renamed are removed.
    bool Commit();
    // Removes every staged file not yet put in place.
    void Discard();

private:
    std::vector<std::pair<QString, QString>> m_files; // staged path, target
};
