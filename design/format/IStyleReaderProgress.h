#pragma once

// Progress sink of the design file reader and the importers: whole percent.
class IStyleReaderProgress
{
public:
    virtual ~IStyleReaderProgress() = default;
    virtual void setProgress(int percent) = 0;
};
