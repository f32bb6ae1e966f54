#pragma once
// The main menu's host: the link's state.

#include "app/MainMenuHost.h"
#include "link/SerialLink.h"

namespace app {

class MainMenuLinks final : public MainMenuHost {
public:
  explicit MainMenuLinks(const analyser::SerialLink& link) : link_(link) {}

  bool analyserConnected() const override { return link_.Connected; }

private:
  const analyser::SerialLink& link_;
};

}  // namespace app
