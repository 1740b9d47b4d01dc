#pragma once
// The tags of the execute registry (GVExecuteMgr).

struct BVExecuteTag {
    // The progress store registers its save under this tag; executing it saves the progress.
    static constexpr int SaveUserData = 0;
    // Number of tags; the launch sequence initialises the registry with it.
    static constexpr int TagMaxNum = 1;
};
