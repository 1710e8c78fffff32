#pragma once

// Test peers for the XML streams: the Java Fast Infoset library's command-line
// tools (an independent encoder and decoder) and xmllint's canonicaliser.
// Everything runs through QProcess; tests check availability first and skip
// with the returned reason when a tool is missing.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include "common/VHTest.h"

namespace JavaFastInfoset {

// The jar can be overridden for machines that keep it elsewhere.
inline QString jarPath()
{
    const QByteArray fromEnv = qgetenv("VH_FASTINFOSET_JAR");
    return fromEnv.isEmpty() ? QStringLiteral("/usr/share/java/FastInfoset.jar")
                             : QString::fromLocal8Bit(fromEnv);
}

inline QString javaProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("java"));
}

// Empty when the tools can run, else why not (for QSKIP).
inline QString unavailableReason()
{
    if (javaProgram().isEmpty())
        return QStringLiteral("java not found (install default-jre-headless)");
    if (!QFileInfo::exists(jarPath()))
        return QStringLiteral("%1 not found (install libfastinfoset-java)").arg(jarPath());
    return QString();
}

inline QStringList toolArguments(const QString &tool, const QString &in, const QString &out)
{
    return {QStringLiteral("-XX:TieredStopAtLevel=1"), QStringLiteral("-cp"), jarPath(),
            QStringLiteral("com.sun.xml.fastinfoset.tools.") + tool, in, out};
}

// One conversion job; `error` is filled when the tool fails.
struct Job
{
    Job() = default;
    Job(const QString &tool_, const QString &input_, const QString &output_)
        : tool(tool_), input(input_), output(output_) {}

    QString tool; // "XML_SAX_FI" or "FI_SAX_XML"
    QString input;
    QString output;
    bool ok = false;
    QString error;
};

// Runs the jobs, several JVMs at a time: a JVM start costs far more than a
// small conversion, so a table of documents is converted in one go.
inline void runJobs(QList<Job> &jobs, int timeoutMs = 120000)
{
    const int parallel = qBound(1, QThread::idealThreadCount() / 2, 4);
    qsizetype next = 0;
    while (next < jobs.size()) {
        const qsizetype end = qMin(jobs.size(), next + parallel);
        std::vector<std::unique_ptr<QProcess>> running;
        for (qsizetype i = next; i < end; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::MergedChannels);
            QFile::remove(jobs[i].output);
            p->start(javaProgram(), toolArguments(jobs[i].tool, jobs[i].input, jobs[i].output));
            running.push_back(std::move(p));
        }
        for (qsizetype i = next; i < end; ++i) {
            QProcess &p = *running[size_t(i - next)];
            Job &job = jobs[i];
            if (!p.waitForFinished(timeoutMs)) {
                p.kill();
                p.waitForFinished();
                job.error = QStringLiteral("%1 timed out on %2").arg(job.tool, job.input);
                continue;
            }
            const QByteArray log = p.readAll();
            job.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
                     && QFileInfo::exists(job.output);
            if (!job.ok)
                job.error = QStringLiteral("%1 failed on %2: %3")
                                .arg(job.tool, job.input, QString::fromLocal8Bit(log.left(2000)));
        }
        next = end;
    }
}

inline bool convertFile(const QString &tool, const QString &in, const QString &out, QString *error)
{
    QList<Job> jobs{Job{tool, in, out}};
    runJobs(jobs);
    if (error)
        *error = jobs.first().error;
    return jobs.first().ok;
}

// XML text to Fast Infoset octets through XML_SAX_FI (a SAX parse, so the XML
// declaration and whitespace outside the root are not carried over).
inline bool xmlFileToFastInfoset(const QString &xmlPath, const QString &finfPath, QString *error = nullptr)
{
    return convertFile(QStringLiteral("XML_SAX_FI"), xmlPath, finfPath, error);
}

// Fast Infoset octets to XML text through FI_SAX_XML; encoded values come out
// in the Java library's text forms.
inline bool fastInfosetFileToXml(const QString &finfPath, const QString &xmlPath, QString *error = nullptr)
{
    return convertFile(QStringLiteral("FI_SAX_XML"), finfPath, xmlPath, error);
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// In-memory forms; a null result with `error` set on failure.
inline QByteArray convertBytes(const QString &tool, const QByteArray &in, QString *error)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        if (error)
            *error = QStringLiteral("no temporary directory");
        return QByteArray();
    }
    const QString inPath = dir.filePath(QStringLiteral("in"));
    const QString outPath = dir.filePath(QStringLiteral("out"));
    if (!writeAll(inPath, in)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(inPath);
        return QByteArray();
    }
    if (!convertFile(tool, inPath, outPath, error))
        return QByteArray();
    return readAll(outPath);
}

inline QByteArray xmlToFastInfoset(const QByteArray &xml, QString *error = nullptr)
{
    return convertBytes(QStringLiteral("XML_SAX_FI"), xml, error);
}

inline QByteArray fastInfosetToXml(const QByteArray &finf, QString *error = nullptr)
{
    return convertBytes(QStringLiteral("FI_SAX_XML"), finf, error);
}

} // namespace JavaFastInfoset

namespace XmlCanonical {

inline QString xmllintProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("xmllint"));
}

inline QString unavailableReason()
{
    return xmllintProgram().isEmpty() ? QStringLiteral("xmllint not found (install libxml2-utils)")
                                      : QString();
}

// Canonical XML (with comments) of a document given as text, through
// `xmllint --c14n`; null with `error` set when xmllint rejects it.
inline QByteArray canonicalize(const QByteArray &xml, QString *error = nullptr)
{
    QProcess p;
    p.start(xmllintProgram(), {QStringLiteral("--nonet"), QStringLiteral("--c14n"), QStringLiteral("-")});
    if (!p.waitForStarted()) {
        if (error)
            *error = QStringLiteral("xmllint did not start");
        return QByteArray();
    }
    // QProcess services stdin and stdout together while waiting, so a large
    // document cannot dead-lock the pipes.
    p.write(xml);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        if (error)
            *error = QStringLiteral("xmllint timed out");
        return QByteArray();
    }
    QByteArray out = p.readAllStandardOutput();
    const QByteArray err = p.readAllStandardError();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("xmllint --c14n failed: ") + QString::fromLocal8Bit(err.left(2000));
        return QByteArray();
    }
    if (out.isNull())
        out = QByteArray("");
    return out;
}

} // namespace XmlCanonical

// Skips the current test function when a peer tool is missing.
#define VH_REQUIRE_JAVA_FASTINFOSET()                                           \
    do {                                                                        \
        const QString reason_ = JavaFastInfoset::unavailableReason();           \
        if (!reason_.isEmpty())                                                 \
            VH_SKIP_MISSING(reason_);                                         \
    } while (false)

#define VH_REQUIRE_XMLLINT()                                                    \
    do {                                                                        \
        const QString reason_ = XmlCanonical::unavailableReason();              \
        if (!reason_.isEmpty())                                                 \
            VH_SKIP_MISSING(reason_);                                         \
    } while (false)
