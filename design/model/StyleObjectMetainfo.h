#pragma once

#include "design/model/StyleInheritedLinks.h"

#include <QUuid>

// Data the design-file format and the importers attach to meta objects. The
// model never interprets it; it carries it through copies, clones and
// assignments and compares it in equals.
class StyleObjectMetainfo
{
public:
    // Which record a pointer really refers to (no run-time type information).
    enum RecordType { ObjectRecord = 0, StateRecord = 6, ComponentRecord = 7 };

    StyleObjectMetainfo() = default;
    StyleObjectMetainfo(const StyleObjectMetainfo &) = default;
    StyleObjectMetainfo &operator=(const StyleObjectMetainfo &) = default;
    virtual ~StyleObjectMetainfo();

    virtual int recordType() const { return ObjectRecord; }

    qint32 mod = -1;
    bool ForExport = false;
};

// A component's record: which master-side object (key) each object inside the
// component (values) follows. A key may have several values.
class StyleComponentMetainfo : public StyleObjectMetainfo
{
public:
    StyleComponentMetainfo() = default;
    StyleComponentMetainfo(const StyleComponentMetainfo &) = default;
    StyleComponentMetainfo &operator=(const StyleComponentMetainfo &) = default;
    ~StyleComponentMetainfo() override;

    int recordType() const override { return ComponentRecord; }

    StyleInheritedLinks Inherited;
};

// A component state's record; stateid ties the states of instances to the
// states of their master.
class StyleComponentStateMetainfo : public StyleObjectMetainfo
{
public:
    explicit StyleComponentStateMetainfo(const QUuid &stateId = QUuid()) : stateid(stateId) {}
    StyleComponentStateMetainfo(const StyleComponentStateMetainfo &) = default;
    StyleComponentStateMetainfo &operator=(const StyleComponentStateMetainfo &) = default;
    ~StyleComponentStateMetainfo() override;

    int recordType() const override { return StateRecord; }

    QUuid stateid;
};
