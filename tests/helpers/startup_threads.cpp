// Starts many threads at once before anything of the process is made, each reaching the
// process-wide state by another door (the locale state, a language cache, the string pool,
// the process dictionary); ends 0 when all have finished.
#include <barrier>
#include <thread>
#include <vector>

#include "foundation/locale/ELanguage.h"
#include "foundation/locale/ELoc.h"
#include "foundation/process/GlobalDico.h"

int main()
{
    constexpr int kThreads = 16;
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&start, i] {
            start.arrive_and_wait();
            switch (i % 5) {
            case 0: (void)ELoc::GetLanguage(); break;
            case 1: (void)ELanguage(1033).GetMonthNames(false); break;
            case 2: (void)ELanguage(ELanguage::kFormatting).GetDayNames(false); break;
            case 3: (void)ELoc::GetYesNoText(true); break;
            default: GlobalDico::Instance().Set(Chaine("startup"), Chaine("threads")); break;
            }
        });
    for (std::thread& t : threads)
        t.join();
    return 0;
}
