#include "app/application.h"
#include "app/resources.h"

int main() {
  RegisterProgramResources();
  ApplicationClass application;
  return application.Execute();
}
