#pragma once
// The files of one web page, put in place together: the old site or the new
// one, whole, whatever happens on the way.
//
// The new files are written into a staging folder beside the project folder
// (".NAME.kfnew-XXXXXX", locked while it is in use).  Commit gives the
// staging folder links to every other file of the project folder, so that it
// holds the whole new site, and then exchanges the two folders in one step;
// the old folder, now under the staging name, is removed afterwards.  A run
// that is killed leaves at most that hidden folder, which the next staging
// of the same project removes.  Where the file system cannot exchange two
// folders, the files are renamed into the project folder one by one, the
// pictures first and the page last.

#include <QString>

#include <vector>

class CStagedFiles {
public:
    CStagedFiles() = default;
    // Removes the staging folder unless it was committed.
    ~CStagedFiles();
    CStagedFiles(const CStagedFiles&) = delete;
    CStagedFiles& operator=(const CStagedFiles&) = delete;

    // Starts the new files of folder (an existing folder): removes the
    // staging folders of killed runs and makes a new one.  False when it
    // cannot be made.
    bool Begin(const QString& folder);
    // The path to write target's new bytes to (target lies in the folder
    // given to Begin).  Where the files go in one by one, those staged first
    // (pictures) go in the order staged, before those staged last (the page).
    QString StageFirst(const QString& target);
    QString StageLast(const QString& target);
    // Puts every staged file in place at once (see above).  False when that
    // failed; the project folder is then as it was.
    bool Commit();
    // Removes the staging folder and every staged file.
    void Discard();

    // Removes the staging folders of folder that no running generation
    // holds; returns how many were removed.
    static int SweepDead(const QString& folder);

private:
    QString Stage(const QString& target);
    bool IsStaged(const QString& name) const;
    // Every staged name: those staged first, then those staged last.
    std::vector<QString> Names() const;
    bool LinkOthersIntoStaging() const;
    bool RenameOneByOne();

    QString m_strFolder; // the project folder, without a trailing "/"
    QString m_strStaging; // the staging folder, without a trailing "/"
    int m_nLockFd = -1;
    std::vector<QString> m_names; // file names staged first, in order
    std::vector<QString> m_lastNames; // file names staged last, in order
};
