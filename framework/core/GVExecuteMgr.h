#pragma once
// Deferred jobs by small integer tag: a tag's job may be requested any number of times, and it
// runs once, in the scheduler's next pass (an every-frame entry at priority 500). The game
// coalesces its saves this way: many changes in one frame, one write.
//
// Tags are 0 to total - 1 of Init(total); any other tag is a caller error (assert, one error
// line, nothing happens). Jobs run in ascending tag order; a job that requests a higher tag has
// it run in the same pass, a request of a lower tag or of its own waits for a later pass.
//
// A job that throws is logged as one error line; its request is cleared all the same and the
// pass goes on with the next tag, so a faulty job never blocks later requests. Emptying a slot
// (RemoveHandler) withdraws its pending request.
//
// Main thread only.

#include "framework/core/GVSingleton.h"

#include <functional>
#include <vector>

using SExecuteHandler = std::function<void()>;

class GVExecuteMgr : public GVSingleton<GVExecuteMgr> {
public:
    ~GVExecuteMgr();

    // Sizes the registry (every slot empty, nothing requested) and registers the per-frame run
    // with the published scheduler. Calling it again starts over with the new size.
    void Init(int total);

    void RegisterHandler(int tag, SExecuteHandler handler);
    void RemoveHandler(int tag);
    // Requests the tag's job for the next pass; a repeated request counts once, a request for an
    // empty slot is ignored.
    void ExecuteHandler(int tag);
    // Runs the tag's job now and clears its request.
    void ExecuteImmediateHandler(int tag);
    void CancelHandler(int tag);

    bool IsRequested(int tag) const;
    int Total() const { return m_total; }

    // The per-frame run (the scheduler calls it; tests may too).
    void Update(float dlt);

private:
    bool Check(int tag, const char* operation) const;
    void Run(int tag);

    std::vector<SExecuteHandler> m_exeList;
    std::vector<bool> m_tagList;
    int m_isDirty = 0;
    int m_index = 0;
    int m_total = 0;
    bool m_scheduled = false;
};
