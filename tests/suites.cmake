# Run by ctest before the tests (a test include file): registers one test per gtest suite of a test
# program, named <folder>/<suite>, whose cases run one after another in one process, each with the
# fixture's fresh data folder, settings, clock and connection. Starting a test program (loading Qt,
# the platform and the fonts) costs more than most cases; one process per case paid it 1,100 times.
# QUILLON_TESTES_POR_CASO=ON at configure time registers a process per case again.
#
# In: PROGRAMA (the test program), PASTA (its folder of tests), LANCADOR (empty, or the script that
# runs the program on a desktop of its own: each suite then runs twice, under a window manager and
# without one), LISTA (the registrations, written again when the program is newer).
if(NOT EXISTS "${LISTA}" OR "${PROGRAMA}" IS_NEWER_THAN "${LISTA}")
  execute_process(
    COMMAND "${PROGRAMA}" --gtest_list_tests
    TIMEOUT 120
    OUTPUT_VARIABLE saida
    ERROR_VARIABLE erros
    RESULT_VARIABLE resultado)
  if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "${PROGRAMA} --gtest_list_tests falhou (${resultado}):\n${saida}\n${erros}")
  endif()
  # Case lines (indented, with their parameters) are not needed: only the suite lines are read.
  string(REGEX REPLACE "[][;\\\"]" "_" saida "${saida}")
  string(REPLACE "\n" ";" linhas "${saida}")
  set(registros "")
  foreach(linha IN LISTS linhas)
    if(NOT linha MATCHES "^([A-Za-z0-9_/]+)\\.( *#.*)?$")
      continue()
    endif()
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_")
      continue()
    endif()
    set(nome "${PASTA}/${suite}")
    if(LANCADOR)
      foreach(gerenciador openbox nenhum)
        string(APPEND registros
          "add_test([==[${nome}/${gerenciador}]==] [==[${LANCADOR}]==] --gerenciador ${gerenciador} "
          "[==[${PROGRAMA}]==] [==[--gtest_filter=${suite}.*]==])\n")
      endforeach()
    else()
      string(APPEND registros
        "add_test([==[${nome}]==] [==[${PROGRAMA}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${nome}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
    endif()
  endforeach()
  file(WRITE "${LISTA}" "${registros}")
endif()
include("${LISTA}")
