#pragma once
// A catalogue of stock sheets of labels or name-tag inserts, read from a
// file that ships with the program.

#include "reports/LabelLayout.h"

#include <QString>

#include <vector>

// A catalogue of stock sheets: "KFLAB.INI" for labels, "KFNTAG.INI" for
// name tags, in the program's data folder and only read.
class CLabelCatalogue {
public:
    static constexpr const char* kLabelFile = "KFLAB.INI";
    static constexpr const char* kLabelCountKey = "NumLabels";
    static constexpr const char* kNameTagFile = "KFNTAG.INI";
    static constexpr const char* kNameTagCountKey = "NumNameTags";

    struct Row {
        QString text; // "Desc1" tab "Desc2" tab "Desc3"
        int id = 0; // the catalogue number of the layout
    };

    // The catalogue at path whose layout count is under countKey of the
    // "Header" section.
    CLabelCatalogue(QString path, QString countKey);
    // The catalogue file of the program's data folder.
    static CLabelCatalogue Labels();
    static CLabelCatalogue NameTags();

    // Every layout of the catalogue, sorted by its row text as a sorted
    // list shows it (letter case aside, then by case).
    std::vector<Row> Rows() const;
    // The index in rows of the layout numbered id; the first row (0) when
    // none is, -1 when there are no rows.
    static int IndexOf(const std::vector<Row>& rows, int id);
    // The layout numbered id, from its "Parm" text (missing: all zero).
    LABELLAYOUT Layout(int id) const;
    // The cell size text ("Desc3") of the layout numbered id (missing:
    // empty).
    QString SizeText(int id) const;

    const QString& path() const { return m_strPath; }

private:
    static QString SectionOf(int id);

    QString m_strPath;
    QString m_strCountKey;
};
