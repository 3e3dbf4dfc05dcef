package com.vx.vizeduv;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.ThreadFactory;
import java.util.logging.Logger;

/**
 * What the Java layer shares on a desktop: the storage folder, the thread that its callbacks come from, as they come
 * from the platform's threads on a device, and the switches by which tests make the stand-ins cancel or fail.
 */
public final class Desktop {
    /** Made on first use, which startLog brings forward on a thread of its own, off the way to the first screen. */
    private static final class Holder {
        static final Logger LOG = Logger.getLogger("tavo");
    }

    /** How the next sign-in or purchase of a stand-in ends. */
    public enum Outcome { SUCCEED, CANCEL, FAIL }

    // Classes rather than lambdas on the way to the first screen: the virtual machine takes tens of milliseconds to
    // set up its first lambda.
    private static final ExecutorService CALLBACKS = Executors.newSingleThreadExecutor(new ThreadFactory() {
        @Override
        public Thread newThread(Runnable work) {
            Thread thread = new Thread(work, "tavo-java-callbacks");
            thread.setDaemon(true);
            return thread;
        }
    });

    private static volatile Path storage = Path.of(System.getProperty("java.io.tmpdir"));
    private static volatile Outcome signIn = Outcome.SUCCEED;
    private static volatile Outcome purchase = Outcome.SUCCEED;

    private Desktop() {}

    public static Logger log() {
        return Holder.LOG;
    }

    /** Starts the logging system on a thread of its own: it takes the virtual machine some tens of milliseconds. */
    public static void startLog() {
        Thread thread = new Thread(new Runnable() {
            @Override
            public void run() {
                log();
            }
        }, "tavo-log-start");
        thread.setDaemon(true);
        thread.start();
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
                    log().warning("callback failed: " + failure);
                }
            }
        });
    }

    /** Waits until every callback handed over so far has run. */
    public static void drainCallbacks() throws Exception {
        CALLBACKS.submit(new Runnable() {
            @Override
            public void run() {}
        }).get();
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
            log().warning("cannot keep " + name + ": " + failure);
            return made.get();
        }
    }
}
