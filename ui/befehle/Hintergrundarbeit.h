#pragma once
#include "analyse/Rueckmeldung.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Long work off the window's thread, one piece after another on a thread of its own, so that
// the window goes on painting and taking input. A piece tells its progress and hands over
// its result on the window's thread. A cancel, or a newer piece, drops whatever an older one
// still hands over: the window answers a cancel at once and never waits for the thread,
// which lets go of a cancelled piece within a fraction of a second.
class Hintergrundarbeit : public QObject {
    Q_OBJECT
public:
    // What a piece hands over: run on the window's thread within the command's error
    // boundary (ui/befehle/Fehleranzeige.h), as an error the piece raised is.
    using Uebergabe = std::function<void()>;
    using Arbeit = std::function<Uebergabe(const analyse::Rueckmeldung&)>;

    explicit Hintergrundarbeit(QObject* parent = nullptr);
    // Cancels, and waits for the thread to let go.
    ~Hintergrundarbeit() override;

    // Cancels what runs or waits, and queues `arbeit`.
    void starten(Arbeit arbeit);
    // Nothing of the piece that runs or waits reaches the window any more.
    void abbrechen();
    // The thread still holds a piece, a cancelled one included.
    bool beschaeftigt() const { return offen_ > 0; }

signals:
    void fortschritt(double anteil); // of the piece whose result is still wanted
    void frei();                     // the thread has let go of its last piece

private:
    struct Auftrag {
        Arbeit arbeit;
        uint64_t nummer = 0;
        std::shared_ptr<std::atomic<bool>> abbrechen;
    };
    void arbeiten();
    void abliefern(uint64_t nummer, const Uebergabe& uebergabe, std::exception_ptr fehler);

    // The window's thread only.
    uint64_t naechste_ = 0;
    uint64_t aktuell_ = 0; // the piece whose result is wanted, 0 for none
    int offen_ = 0;        // pieces given to the thread and not yet let go of

    std::mutex schutz_;
    std::condition_variable wecker_;
    std::optional<Auftrag> wartend_;
    std::shared_ptr<std::atomic<bool>> laufend_; // the cancel of the piece that runs
    bool ende_ = false;
    std::thread faden_;
};
