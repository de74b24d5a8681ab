#pragma once
// The system settings: the settings every user of one database shares (module
// switches, workgroup and project options, password rules, business terms).
// One process-wide instance exists between KLConfigInitialize and
// KLConfigFinalize; the rest of the system reads its public fields directly.
// This first cut holds the fields the user, name and rights routines read; the
// remaining fields and the reading and writing of the settings text in the
// system row are added with the settings module.

#include "klincludes.h"

#include <QString>

namespace kl {

class TSysConfiguration {
public:
    // Zeroed fields, then the initial values of a fresh object.
    TSysConfiguration();

    // The two module switches are properties (the settings text does not load them).
    bool GetModuleActiveWorktimes() const { return FModuleActiveWorktimes; }
    void SetModuleActiveWorktimes(bool on) { FModuleActiveWorktimes = on; }
    bool GetModuleActiveProjecttimes() const { return FModuleActiveProjecttimes; }
    void SetModuleActiveProjecttimes(bool on) { FModuleActiveProjecttimes = on; }

    // ---- module switches
    bool ModuleActiveClients = false;
    bool ModuleActivePricetables = false;
    bool ModuleActiveWorkgroups = false;

    // ---- workgroups and projects
    TKLWorkgroupMode WorkgroupMode = klwmOff;
    TKLProjecttypeMode ProjecttypeMode = klptmGlobal;
    bool UseProjectAssignments = false;
    bool ProjectsDeleteAskForCode = false;

    // ---- user passwords
    int PasswordMinimumLength = 0;
    TKLPasswordComplexity PasswordComplexity = klpwcNone;

    // ---- business terms (one byte each; 0: the suite's own words)
    quint8 BusinessTranslations = 0;
    quint8 BusinessTranslationsClient = 0;
    quint8 BusinessTranslationsProject = 0;
    quint8 BusinessTranslationsTask = 0;
    quint8 BusinessTranslationsUser = 0;
    quint8 BusinessTranslationsProjectitem = 0;
    quint8 BusinessTranslationsWorkgroup = 0;

private:
    bool FModuleActiveWorktimes = false;
    bool FModuleActiveProjecttimes = false;
};

// The process-wide system settings; none before KLConfigInitialize and after
// KLConfigFinalize.
TSysConfiguration *KLSysConfiguration();

// Creates the process-wide settings objects (once; a second call does nothing).
void KLConfigInitialize();
// Frees them.
void KLConfigFinalize();

// Creates the settings objects for the lifetime of the object and frees them
// afterwards (tests and tools that do not run the whole start-up).
class ScopedKLConfig {
public:
    ScopedKLConfig() { KLConfigInitialize(); }
    ~ScopedKLConfig() { KLConfigFinalize(); }
    ScopedKLConfig(const ScopedKLConfig &) = delete;
    ScopedKLConfig &operator=(const ScopedKLConfig &) = delete;
};

} // namespace kl
