#include "ui/Anwendung.h"
#include "ui/Programm.h"

int main(int argc, char** argv)
{
    Anwendung app(argc, argv);
    return ProgrammAusfuehren(app);
}
