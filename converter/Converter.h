#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class StyleObjectTreeMeta;

// The options of one converter run and the run itself: one Adobe XD or Figma
// file in, one design file (or a Figma canvas as JSON) out.
class Converter
{
public:
    enum Format { Quick = 0, Online = 1, Json = 2 };

    Converter();
    ~Converter();

    bool help = false;
    bool componentsOnly = false;
    // Accepted for compatibility; the design file is written the same way.
    bool zipped = false;
    QString input;
    QString output;
    int format = Online;

    // False only for an unknown "-f" value, whose message is printed here.
    bool parseArguments(const QStringList &arguments);
    // True when the requested output was written.
    bool run();
    // The decoded canvas of a Figma archive as indented JSON.
    bool writeFigmaJson(const QString &inputName, const QString &outputName);

    static QString usageText(const QString &program);

private:
    // The converted document stays until the converter goes: a process that
    // exits right after the run need not take a million objects apart.
    std::unique_ptr<StyleObjectTreeMeta> m_tree;
};

// Writes text to standard output as UTF-8, character for character.
void converterPrint(const QString &text);
