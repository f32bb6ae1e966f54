#pragma once
// What the main menu asks before a menu opens.

namespace app {

class MainMenuHost {
public:
  virtual ~MainMenuHost() = default;
  // The analyser has answered: Re-Connect stays hidden.
  virtual bool analyserConnected() const = 0;
};

}  // namespace app
