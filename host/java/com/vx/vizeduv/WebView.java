package com.vx.vizeduv;

import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.Insets;
import java.awt.Point;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.awt.image.DirectColorModel;
import java.awt.image.Raster;
import java.io.IOException;
import java.io.InputStream;
import java.net.HttpURLConnection;
import java.net.URI;
import java.net.URL;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.swing.JEditorPane;
import javax.swing.text.AttributeSet;
import javax.swing.text.Element;
import javax.swing.text.html.HTML;
import javax.swing.text.html.HTMLDocument;

/**
 * The embedded web view on a desktop: a page drawn off screen into a picture that the host shows in the rectangle
 * asked for. Pages load on a thread of their own, so the game's frames never wait for them. Only web pages open; a
 * page that fails shows a short error and still reports that it finished. A link to "tavo:close" closes the view and
 * one to "tavo:tips?JSON" reports the badge counts, as the device's page scripts do. Forms take the keyboard through
 * their fields and are sent with their values.
 */
public final class WebView {
    private static final int TIMEOUT_MS = 10_000;
    private static final int MOST_REDIRECTS = 5;
    private static final String CLOSE = "tavo:close";
    private static final String TIPS = "tavo:tips?";
    private static final Pattern TIPS_META =
        Pattern.compile("<meta\\s+name=\"tips\"\\s+content='([^']*)'", Pattern.CASE_INSENSITIVE);

    private final ExecutorService loader = Executors.newSingleThreadExecutor(work -> {
        Thread thread = new Thread(work, "tavo-web-view");
        thread.setDaemon(true);
        return thread;
    });

    /** The page as last drawn: where it stands, its canvas and whether a field takes the keyboard. */
    private record Drawn(int[] rectangle, Canvas canvas, boolean typing) {}

    /**
     * Pixels that a page is painted into, ARGB row after row from the start of an array that is only ever made
     * larger. Two are kept for the view's life, one shown while the other is painted, so that painting makes no
     * garbage of a page's size: a picture lives as long as it is shown, longer than the collector's young space
     * keeps it, and the dead pictures would fill the old space, whose pages stay resident once touched.
     */
    private static final class Canvas {
        private static final DirectColorModel ARGB = (DirectColorModel) DirectColorModel.getRGBdefault();
        private int[] pixels = new int[0];
        private BufferedImage image;

        /** An image of this size over the pixels, made anew only when the size changes. */
        BufferedImage sized(int w, int h) {
            if (image != null && image.getWidth() == w && image.getHeight() == h)
                return image;
            if (pixels.length < w * h)
                pixels = new int[w * h];
            image = new BufferedImage(
                ARGB, Raster.createPackedRaster(new DataBufferInt(pixels, w * h), w, h, w, ARGB.getMasks(), null),
                false, null);
            return image;
        }
    }

    private int left, top, width, height;
    // The host reads these in its frames, which must never wait for a page being laid out under the lock: `drawn`
    // changes under `pictures` alone, which guards the shown canvas while it is copied out.
    private final Object pictures = new Object();
    private volatile boolean shown;
    private volatile Drawn drawn;
    private volatile int version;
    private final Canvas[] canvases = {new Canvas(), new Canvas()};
    private int scroll;
    // One pane for the view's life, made on the loader when the first page shows: a pane made for each page built its
    // component, user interface, caret and editor kit anew each time. It keeps the last page's document, which a page
    // of the same text takes again without parsing it; `pane` is the editor while it shows a page, null otherwise.
    private JEditorPane editor;
    private JEditorPane pane;
    private String parsed;
    private String address = "";
    private WebForms forms = new WebForms("");

    WebView() {}

    void display(int x, int y, int w, int h) {
        shown = true;
        loader.execute(() -> {
            synchronized (this) {
                left = x;
                top = y;
                width = Math.max(1, w);
                height = Math.max(1, h);
                forget();
            }
        });
    }

    void load(String url) {
        loader.execute(() -> open(url));
    }

    void remove() {
        shown = false;
        drawn = null;
        loader.execute(this::forget);
    }

    private synchronized void forget() {
        // Once no copy reads the page shown, its canvas may take the next one.
        synchronized (pictures) {
            drawn = null;
        }
        pane = null;
    }

    /**
     * The canvas that the next paint uses: never the one shown, and while none is, the one with the most room, so that
     * a page opened anew grows no second array until a page is painted again while it shows. Only the loader paints,
     * and a page shown goes only by the main thread, which also copies it out, or under the lock of the copy.
     */
    private Canvas freeCanvas() {
        Drawn page = drawn;
        if (page != null)
            return page.canvas() == canvases[0] ? canvases[1] : canvases[0];
        return canvases[0].pixels.length >= canvases[1].pixels.length ? canvases[0] : canvases[1];
    }

    /** Whether a page is shown, and where: x, y, width, height. */
    public int[] rectangle() {
        Drawn page = drawn;
        return shown && page != null ? page.rectangle().clone() : null;
    }

    /**
     * Copies the page as it looks now into this buffer, ARGB words in the machine's order row after row, when it has
     * room for them. Gives where the copied page stands, as x, y, width and height, or null when nothing was copied.
     */
    public int[] copyFrame(ByteBuffer into) {
        synchronized (pictures) {
            Drawn page = drawn;
            if (!shown || page == null)
                return null;
            int[] place = page.rectangle();
            int count = place[2] * place[3];
            if (into.capacity() < 4L * count)
                return null;
            into.order(ByteOrder.nativeOrder()).asIntBuffer().put(page.canvas().pixels, 0, count);
            return place.clone();
        }
    }

    /** Whether a form field of the page takes the keyboard. */
    public boolean typing() {
        Drawn page = drawn;
        return shown && page != null && page.typing();
    }

    /** Moves on each time the page is drawn anew, so that the host copies a picture only when it changed. */
    public int version() {
        return version;
    }

    public synchronized String address() {
        return address;
    }

    /** Scrolls by this many pixels, down when positive. */
    public void scrollBy(int pixels) {
        loader.execute(() -> {
            synchronized (this) {
                scroll += pixels;
                paint();
            }
        });
    }

    /** A tap at a point of the page's rectangle; a link under it is followed. */
    public void tap(int x, int y) {
        loader.execute(() -> {
            String link;
            synchronized (this) {
                link = linkAt(x, y + scroll);
            }
            if (link != null)
                follow(link);
        });
    }

    /** Text for the form field that has the keyboard; "\b" takes a character back. */
    public void type(String text) {
        loader.execute(() -> {
            synchronized (this) {
                forms.type(text);
                redraw();
            }
        });
    }

    /** Where a link stands on the page's rectangle, as x and y, or null when the page has none such. */
    public synchronized int[] linkPoint(String href) {
        if (pane == null)
            return null;
        HTMLDocument document = (HTMLDocument) pane.getDocument();
        for (int position = 0; position < document.getLength(); ++position) {
            Object anchor = document.getCharacterElement(position).getAttributes().getAttribute(HTML.Tag.A);
            if (anchor instanceof AttributeSet attributes && href.equals(String.valueOf(
                    attributes.getAttribute(HTML.Attribute.HREF)))) {
                try {
                    java.awt.geom.Rectangle2D box = pane.modelToView2D(position);
                    return new int[] {(int) box.getCenterX() + 1, (int) box.getCenterY() - scroll};
                } catch (javax.swing.text.BadLocationException failure) {
                    return null;
                }
            }
        }
        return null;
    }

    /** Waits until the pages asked for so far have loaded. */
    public void settle() throws Exception {
        loader.submit(() -> {}).get();
    }

    private void follow(String link) {
        if (link.startsWith(WebForms.FIELD)) {
            synchronized (this) {
                forms.focus(Integer.parseInt(link.substring(WebForms.FIELD.length())));
                redraw();
            }
        } else if (link.startsWith(WebForms.SUBMIT))
            submit(Integer.parseInt(link.substring(WebForms.SUBMIT.length())));
        else if (link.equals(CLOSE))
            Desktop.callBack(() -> TavoPoker.close(""));
        else if (link.startsWith(TIPS))
            Desktop.callBack(() -> TavoPoker.tips(link.substring(TIPS.length())));
        else
            open(resolve(link));
    }

    private String resolve(String link) {
        try {
            return URI.create(address).resolve(link).toString();
        } catch (IllegalArgumentException failure) {
            return link;
        }
    }

    private void submit(int index) {
        WebForms.Form form;
        synchronized (this) {
            form = forms.form(index);
        }
        if (form == null)
            return;
        String target = resolve(form.action.isEmpty() ? address : form.action);
        String values = WebForms.encode(form);
        if (form.method.equals("post"))
            open(target, values);
        else
            open(target + (target.contains("?") ? "&" : "?") + values, null);
    }

    private void open(String url) {
        open(url, null);
    }

    private void open(String url, String body) {
        Desktop.callBack(() -> TavoPoker.pageStarted(0, url));
        String html;
        int code = 0;
        try {
            html = fetch(url, body);
        } catch (IOException | IllegalArgumentException failure) {
            html = "<html><body><h3>This page cannot be shown.</h3><p>" + WebForms.escape(failure.getMessage())
                   + "</p></body></html>";
            code = 1;
        }
        show(url, html);
        Matcher tips = TIPS_META.matcher(html);
        if (tips.find()) {
            String json = tips.group(1);
            Desktop.callBack(() -> TavoPoker.tips(json));
        }
        int finished = code;
        Desktop.callBack(() -> TavoPoker.pagefinished(finished, url));
    }

    private static String fetch(String url, String body) throws IOException {
        String next = url;
        for (int redirect = 0; redirect <= MOST_REDIRECTS; ++redirect) {
            if (!(next.startsWith("http://") || next.startsWith("https://")))
                throw new IOException("only web pages open here");
            HttpURLConnection connection = (HttpURLConnection) URI.create(next).toURL().openConnection();
            connection.setConnectTimeout(TIMEOUT_MS);
            connection.setReadTimeout(TIMEOUT_MS);
            connection.setInstanceFollowRedirects(false);
            if (body != null) {
                connection.setDoOutput(true);
                connection.setRequestMethod("POST");
                connection.setRequestProperty("Content-Type", "application/x-www-form-urlencoded");
                connection.getOutputStream().write(body.getBytes(StandardCharsets.UTF_8));
                // A redirect after a form is followed with a plain request.
                body = null;
            }
            int status = connection.getResponseCode();
            if (status >= 300 && status < 400 && connection.getHeaderField("Location") != null) {
                next = URI.create(next).resolve(connection.getHeaderField("Location")).toString();
                continue;
            }
            if (status != HttpURLConnection.HTTP_OK)
                throw new IOException("the server answered " + status);
            try (InputStream page = connection.getInputStream()) {
                return new String(page.readAllBytes(), StandardCharsets.UTF_8);
            }
        }
        throw new IOException("too many redirects");
    }

    private synchronized void show(String url, String html) {
        scroll = 0;
        forms = new WebForms(html);
        String text = forms.render();
        // A page opened again with the same text keeps its document as it was parsed and laid out the last time.
        boolean same = editor != null && url.equals(address) && text.equals(parsed);
        address = url;
        if (!same)
            setPage(text);
        pane = editor;
        paint();
    }

    /** Puts this text into a new document of the editor, based at the page's address. */
    private void setPage(String text) {
        if (editor == null) {
            editor = new JEditorPane();
            editor.setEditable(false);
            // The page's own background reaches the rectangle's edges; the default margin would frame it in white.
            editor.setMargin(new Insets(0, 0, 0, 0));
            editor.setContentType("text/html");
        }
        HTMLDocument document = (HTMLDocument) editor.getEditorKit().createDefaultDocument();
        try {
            document.setBase(new URL(address));
        } catch (IOException | IllegalArgumentException failure) {
            // A page without a base address still shows; its relative links go nowhere.
        }
        editor.setDocument(document);
        editor.setText(text);
        parsed = text;
    }

    private void redraw() {
        if (pane == null)
            return;
        int kept = scroll;
        parsed = forms.render();
        pane.setText(parsed);
        scroll = kept;
        paint();
    }

    private void paint() {
        if (pane == null || !shown)
            return;
        // Laid out at the picture's width, the page's views leave its last column unpainted: one pixel more lets the
        // page's background reach the right edge, and that pixel falls outside the picture.
        pane.setSize(width + 1, Short.MAX_VALUE);
        int full = Math.max(height, pane.getPreferredSize().height);
        pane.setSize(width + 1, full);
        scroll = Math.max(0, Math.min(scroll, full - height));
        Canvas canvas = freeCanvas();
        Graphics2D graphics = canvas.sized(width, height).createGraphics();
        graphics.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        graphics.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        graphics.setColor(Color.WHITE);
        graphics.fillRect(0, 0, width, height);
        graphics.translate(0, -scroll);
        pane.paint(graphics);
        graphics.dispose();
        synchronized (pictures) {
            drawn = new Drawn(new int[] {left, top, width, height}, canvas, forms.typing());
        }
        ++version;
    }

    private String linkAt(int x, int y) {
        if (pane == null)
            return null;
        int position = pane.viewToModel2D(new Point(x, y));
        if (position < 0)
            return null;
        Element element = ((HTMLDocument) pane.getDocument()).getCharacterElement(position);
        Object anchor = element.getAttributes().getAttribute(HTML.Tag.A);
        if (anchor instanceof AttributeSet attributes && attributes.getAttribute(HTML.Attribute.HREF) != null)
            return attributes.getAttribute(HTML.Attribute.HREF).toString();
        return null;
    }
}
