// Writes time-stamped lines into a text file of its own in the storage folder, one file per start of the game.
// Lines may come from any thread.
#pragma once

#include "VxLib/VxMutex.h"

#include <stage/Object.h>

#include <cstdio>
#include <memory>
#include <string_view>

class VxFileLog : public stage::Object
{
public:
    static VxFileLog* getInstance();

    /// Creates the file, named by the local time: 13_7_5_14_3_9.txt for 14:03:09 on 5 July 2013.
    VxFileLog();
    ~VxFileLog() override;

    /// Writes the local time and the text as one line, shortened to fit 2,047 bytes with its line feed.
    void contentLog(std::string_view text);

    /// Kept for the callers that trace through the file log; their lines go nowhere.
    template <class... Args>
    void log(std::string_view /*pattern*/, const Args&... /*args*/)
    {
    }

private:
    struct Closer
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    /// Guards the making of the instance and every line; never destroyed, as other threads may log at the end.
    static inline VxMutex* s_pMutex = new VxMutex;
    std::unique_ptr<std::FILE, Closer> m_file;
};
