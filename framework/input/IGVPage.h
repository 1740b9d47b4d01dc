#pragma once
// Something that shows one of its pages on request (a page view, for its indicator).

class IGVPage {
public:
    virtual ~IGVPage() = default;
    virtual void ShowPage(int index) = 0;
};
