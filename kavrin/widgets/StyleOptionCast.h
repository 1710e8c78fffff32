#pragma once

#include <QStyleOption>

// Qt's qstyleoption_cast accepts any option type for a target declared on
// QStyleOption itself, and any complex type for a target on
// QStyleOptionComplex. The family's records tell themselves apart by version
// together with the exact Qt type, so their casts compare the type exactly:
// a record never reads past the end of an option of another kind.
#define KVR_DECLARE_STYLE_OPTION_CAST(Record)                                              \
    template <>                                                                            \
    inline const Record *qstyleoption_cast<const Record *>(const QStyleOption *opt)        \
    {                                                                                      \
        return opt && opt->version >= Record::Version && opt->type == Record::Type         \
                   ? static_cast<const Record *>(opt)                                      \
                   : nullptr;                                                              \
    }                                                                                      \
    template <>                                                                            \
    inline const Record *qstyleoption_cast<const Record *>(QStyleOption * opt)             \
    {                                                                                      \
        return qstyleoption_cast<const Record *>(static_cast<const QStyleOption *>(opt));  \
    }                                                                                      \
    template <>                                                                            \
    inline Record *qstyleoption_cast<Record *>(QStyleOption * opt)                         \
    {                                                                                      \
        return const_cast<Record *>(                                                       \
            qstyleoption_cast<const Record *>(static_cast<const QStyleOption *>(opt)));    \
    }
