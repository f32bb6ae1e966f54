#pragma once
// Whether the analyser has answered on the link, as the menu and the class C tables ask it.

namespace analyser {

class LinkState {
public:
  virtual ~LinkState() = default;
  virtual bool analyserConnected() const = 0;
};

}  // namespace analyser
