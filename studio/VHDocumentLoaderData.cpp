/*
 * Puts the loader's record back to an empty, not failed, uncompressed OpenDesignFile state.
 */
#include "studio/VHDocumentLoaderData.h"

VHDocumentLoaderData::~VHDocumentLoaderData() = default;

void VHDocumentLoaderData::reset()
{
    kind = OpenDesignFile;
    fileName.clear();
    document = nullptr;
    errorText.clear();
    failed = false;
    savedDocument = nullptr;
    compressed = false;
}
