/*
 * Holds the out-of-line virtual destructors of the three metainfo record classes.
 */
#include "design/model/StyleObjectMetainfo.h"

StyleObjectMetainfo::~StyleObjectMetainfo() = default;
StyleComponentMetainfo::~StyleComponentMetainfo() = default;
StyleComponentStateMetainfo::~StyleComponentStateMetainfo() = default;
