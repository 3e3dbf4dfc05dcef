package com.vx.vizeduv;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.ThreadFactory;
import java.util.logging.Level;
import java.util.logging.Logger;

/**
 * What the Java layer shares on a desktop: the storage folder, the thread that its callbacks come from, as they come
 * from the platform's threads on a device, the thread that it logs on, and the switches by which tests make the
 * stand-ins cancel or fail.
 */
public final class Desktop {
    private static final String LOG_NAME = "tavo";

    /** How the next sign-in or purchase of a stand-in ends. */
    public enum Outcome { SUCCEED, CANCEL, FAIL }

    /**
     * Daemon threads of one name, so that none of them keeps the process alive. A class rather than a lambda, as are
     * the tasks below: on the way to the first screen, the virtual machine takes tens of milliseconds to set up its
     * first lambda.
     */
    private static final class Daemons implements ThreadFactory {
        private final String name;

        Daemons(String name) {
            this.name = name;
        }

        @Override
        public Thread newThread(Runnable work) {
            Thread thread = new Thread(work, name);
            thread.setDaemon(true);
            return thread;
        }
    }

    private static final ExecutorService CALLBACKS =
        Executors.newSingleThreadExecutor(new Daemons("tavo-java-callbacks"));
    // The logging system takes the virtual machine some tens of milliseconds to start: the layer logs on a thread of
    // its own, so that no caller waits for it, the login screen's first analytics event among them.
    private static final ExecutorService LOGGING = Executors.newSingleThreadExecutor(new Daemons("tavo-java-log"));

    /** A task that does nothing, for waiting until a thread has done what it was handed before it. */
    private static final Runnable NOTHING = new Runnable() {
        @Override
        public void run() {}
    };

    private static volatile Path storage = Path.of(System.getProperty("java.io.tmpdir"));
    private static volatile Outcome signIn = Outcome.SUCCEED;
    private static volatile Outcome purchase = Outcome.SUCCEED;

    private Desktop() {}

    /** Starts the logging system on the logging thread, ahead of the first message. */
    public static void startLog() {
        LOGGING.execute(new Runnable() {
            @Override
            public void run() {
                Logger.getLogger(LOG_NAME);
            }
        });
    }

    /** Logs on the logging thread, after what was logged before. */
    public static void log(Level level, String message) {
        LOGGING.execute(new Runnable() {
            @Override
            public void run() {
                Logger.getLogger(LOG_NAME).log(level, message);
            }
        });
    }

    public static Path storage() {
        return storage;
    }

    public static void setStorage(String folder) {
        storage = Path.of(folder);
    }

    /** Runs a callback into the library on the callback thread, after those handed over before it. */
    public static void callBack(Runnable callback) {
        CALLBACKS.execute(new Runnable() {
            @Override
            public void run() {
                try {
                    callback.run();
                } catch (RuntimeException | UnsatisfiedLinkError failure) {
                    log(Level.WARNING, "callback failed: " + failure);
                }
            }
        });
    }

    /** Waits until every message logged so far is written, as the program ends. */
    public static void drainLog() throws Exception {
        LOGGING.submit(NOTHING).get();
    }

    /** Waits until every callback handed over so far has run. */
    public static void drainCallbacks() throws Exception {
        CALLBACKS.submit(NOTHING).get();
    }

    public static Outcome signIn() {
        return signIn;
    }

    public static void setSignIn(String outcome) {
        signIn = Outcome.valueOf(outcome);
    }

    public static Outcome purchase() {
        return purchase;
    }

    public static void setPurchase(String outcome) {
        purchase = Outcome.valueOf(outcome);
    }

    /** A value kept in a file of the storage folder, made and kept the first time. */
    public static String readOrCreate(String name, java.util.function.Supplier<String> made) {
        Path file = storage.resolve(name);
        try {
            if (Files.isRegularFile(file)) {
                String kept = Files.readString(file, StandardCharsets.UTF_8).trim();
                if (!kept.isEmpty())
                    return kept;
            }
            String value = made.get();
            Files.createDirectories(storage);
            Files.writeString(file, value, StandardCharsets.UTF_8);
            return value;
        } catch (IOException failure) {
            log(Level.WARNING, "cannot keep " + name + ": " + failure);
            return made.get();
        }
    }
}
