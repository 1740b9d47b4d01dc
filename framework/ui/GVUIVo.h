#pragma once
// Description of one UI: which view template it loads and where it sits on the canvas.

#include <string>
#include <utility>

class GVUIVo {
public:
    int UIID = 0;
    std::string Url;      // resource path of the view template
    int Order = 0;        // drawing order on the canvas; higher values are drawn above
    bool IsLink = false;  // the view is carried by scenes and linked, not loaded

    static GVUIVo Create(int uiid, std::string url, int order, bool isLink) {
        GVUIVo vo;
        vo.UIID = uiid;
        vo.Url = std::move(url);
        vo.Order = order;
        vo.IsLink = isLink;
        return vo;
    }
};
