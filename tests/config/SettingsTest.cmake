# Each broken value must stop the settings step with a message that names it; the defaults must pass.
# Run with -DSOURCE=<project root> -DWORK=<scratch folder>.

file(READ ${SOURCE}/config/settings.json defaults)
set(failures "")

function(run_case name json expected)
    set(file ${WORK}/${name}.json)
    file(WRITE ${file} "${json}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DSETTINGS=${file} -DHEADER=${WORK}/${name}/Settings.h
                            -P ${SOURCE}/config/Settings.cmake
                    RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_QUIET)
    # CMake wraps its messages at a width, so where a line breaks depends on the length of the paths in it.
    string(REGEX REPLACE "[ \t\n]+" " " output "${output}")
    if(expected STREQUAL "")
        if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/${name}/Settings.h)
            set(failures "${failures}\n${name}: refused: ${output}" PARENT_SCOPE)
        endif()
    elseif(result EQUAL 0 OR NOT output MATCHES "${expected}")
        set(failures "${failures}\n${name}: wanted '${expected}', got (${result}) ${output}" PARENT_SCOPE)
    endif()
endfunction()

function(changed result)
    string(JSON json SET "${defaults}" ${ARGN})
    set(${result} "${json}" PARENT_SCOPE)
endfunction()

run_case(defaults "${defaults}" "")

string(JSON missing REMOVE "${defaults}" scrambler key_mask)
run_case(missing "${missing}" "scrambler.key_mask is missing")
string(JSON noKeys REMOVE "${defaults}" signing_keys)
run_case(no_keys "${noKeys}" "signing_keys.order is missing")

changed(short scrambler send_table "\"56e8\"")
run_case(short_table "${short}" "scrambler.send_table must be 512 hexadecimal digits")
string(REPEAT "00" 256 zeros)
changed(repeated scrambler receive_table "\"${zeros}\"")
run_case(repeated_byte "${repeated}" "scrambler.receive_table must hold every byte once")

changed(word scrambler multiplier "\"5826369D\"")
run_case(no_prefix "${word}" "scrambler.multiplier must be a 32-bit hexadecimal constant")
changed(wide scrambler seed_mask "\"0x1DF7862B9\"")
run_case(too_wide "${wide}" "scrambler.seed_mask must be a 32-bit hexadecimal constant")
changed(number scrambler increment "12")
run_case(number "${number}" "scrambler.increment must be a 32-bit hexadecimal constant")

changed(shortKey signing_keys order "\"dev-8xvwfa6j\"")
run_case(short_key "${shortKey}" "signing_keys.order must be 13 printable characters")
changed(tab signing_keys profile "\"dev-beve12g2\\tc\"")
run_case(unprintable_key "${tab}" "signing_keys.profile must be 14 printable characters")
changed(quoted signing_keys mail "\"dev-\\\"\\\\zqhy9wx\"")
run_case(quoted_key "${quoted}" "")
file(READ ${WORK}/quoted_key/Settings.h header)
string(FIND "${header}" "mailKey = \"dev-\\\"\\\\zqhy9wx\";" escaped)
if(escaped EQUAL -1)
    set(failures "${failures}\nquoted_key: not escaped as a C++ literal")
endif()

changed(fileAddress web profile_pictures "\"file:///etc/hostname\"")
run_case(file_address "${fileAddress}" "web.profile_pictures must be an http or https address")

run_case(not_json "[1, 2" "not a JSON object")

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
