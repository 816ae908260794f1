#pragma once

namespace Engine {

class Container;

// Fills a container with bindings. Plain installers are made in code and installed with
// Container::Install; a component installer lives on a scene object; a settings installer
// carries an authored settings record (SettingsInstaller<T>).
class Installer {
public:
    Installer() = default;
    Installer(const Installer&) = delete;
    Installer& operator=(const Installer&) = delete;
    virtual ~Installer() = default;

    // Called once by the container being filled.
    virtual void InstallBindings() = 0;

protected:
    // The container being filled; valid from the call to InstallBindings on.
    Container& GetContainer() const;

private:
    friend class Container;
    Container* container_ = nullptr;
};

// An installer whose values are an authored record (a settings asset). The record is
// content: the installer reads it and never changes it.
template <class TSettings>
class SettingsInstaller : public Installer {
public:
    explicit SettingsInstaller(const TSettings& settings) : settings_(&settings) {}
    const TSettings& Settings() const { return *settings_; }

private:
    const TSettings* settings_;  // content outlives the containers it fills
};

}  // namespace Engine
