#pragma once
// The percentage bar that the reunion file operations drive while they run
// (creating, packing, rebuilding indexes).  The application implements it
// with its progress dialog; the object is up from creation (through
// CStorePrompter::BeginProgress) until Close or its destruction.

class CProgressSink {
public:
    virtual ~CProgressSink() = default;
    // The value that means 100 %; resets the position to 0.
    virtual void SetRange(int range) = 0;
    // Moves the bar to pos (0 to the range).
    virtual void SetPos(int pos) = 0;
    // Takes the bar down; called once, before destruction, when the work ends.
    virtual void Close() = 0;
};
