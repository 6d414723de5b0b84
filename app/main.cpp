// Process start; the whole run lives in process::run.
#include "app/process.h"

int main(int argc, char *argv[])
{
    return process::run(argc, argv);
}
