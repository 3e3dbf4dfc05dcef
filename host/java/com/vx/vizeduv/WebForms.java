package com.vx.vizeduv;

import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The forms of a page, kept apart from its drawing: an off-screen page cannot take keys into form controls, so each
 * field is drawn as a link that takes the keyboard when tapped, and each submit button as a link that sends its form
 * with the values typed.
 */
final class WebForms {
    static final String FIELD = "tavo:field?";
    static final String SUBMIT = "tavo:submit?";

    private static final Pattern CONTROL = Pattern.compile(
        "<form\\b[^>]*>|</form>|<input\\b[^>]*>|<textarea\\b[^>]*>(.*?)</textarea>|<button\\b[^>]*>(.*?)</button>",
        Pattern.CASE_INSENSITIVE | Pattern.DOTALL);
    private static final Pattern ATTRIBUTE = Pattern.compile("([a-zA-Z-]+)\\s*=\\s*(\"([^\"]*)\"|'([^']*)')");
    private static final String CARET = "|";

    /** One form: where it sends to, how, and its fields by name in page order. */
    static final class Form {
        String action = "";
        String method = "get";
        final Map<String, String> values = new LinkedHashMap<>();
    }

    /** A field that is drawn: its form and its name. */
    private record Field(int form, String name, String placeholder) {}

    private final String template;
    private final List<Form> forms = new ArrayList<>();
    private final List<Field> fields = new ArrayList<>();
    private int focused = -1;

    WebForms(String html) {
        template = html;
        render();
    }

    boolean isEmpty() {
        return forms.isEmpty();
    }

    Form form(int index) {
        return index >= 0 && index < forms.size() ? forms.get(index) : null;
    }

    void focus(int field) {
        focused = field >= 0 && field < fields.size() ? field : -1;
    }

    boolean typing() {
        return focused >= 0;
    }

    /** Text typed into the focused field; a backspace takes the last character away. */
    void type(String text) {
        if (focused < 0)
            return;
        Field field = fields.get(focused);
        Map<String, String> values = forms.get(field.form()).values;
        StringBuilder value = new StringBuilder(values.get(field.name()));
        text.codePoints().forEach(code -> {
            if (code == '\b') {
                if (value.length() > 0)
                    value.setLength(value.offsetByCodePoints(value.length(), -1));
            } else
                value.appendCodePoint(code);
        });
        values.put(field.name(), value.toString());
    }

    /** The page with its controls as links and the current values in place. */
    String render() {
        boolean first = forms.isEmpty();
        StringBuilder page = new StringBuilder();
        Matcher control = CONTROL.matcher(template);
        int formIndex = -1;
        int fieldIndex = 0;
        int last = 0;
        while (control.find()) {
            page.append(template, last, control.start());
            last = control.end();
            String tag = control.group().toLowerCase();
            Map<String, String> attributes = attributes(control.group());
            if (tag.startsWith("<form")) {
                ++formIndex;
                if (first) {
                    Form form = new Form();
                    form.action = attributes.getOrDefault("action", "");
                    form.method = attributes.getOrDefault("method", "get").toLowerCase();
                    forms.add(form);
                }
                continue;
            }
            if (tag.startsWith("</form") || formIndex < 0)
                continue;
            String type = attributes.getOrDefault("type", tag.startsWith("<button") ? "submit" : "text").toLowerCase();
            String name = attributes.get("name");
            if (type.equals("submit")) {
                String label = tag.startsWith("<button") ? control.group(2)
                                                          : attributes.getOrDefault("value", "Send");
                page.append("<p><a href=\"").append(SUBMIT).append(formIndex).append("\"><b>")
                    .append(label).append("</b></a></p>");
                continue;
            }
            if (name == null)
                continue;
            String initial = tag.startsWith("<textarea") ? control.group(1) : attributes.getOrDefault("value", "");
            Map<String, String> values = forms.get(formIndex).values;
            if (first) {
                values.putIfAbsent(name, initial);
                if (!type.equals("hidden"))
                    fields.add(new Field(formIndex, name, attributes.getOrDefault("placeholder", name)));
            }
            if (type.equals("hidden"))
                continue;
            String value = values.get(name);
            String shown = value.isEmpty() ? "<i>" + escape(fields.get(fieldIndex).placeholder()) + "</i>"
                                           : escape(value);
            page.append("<p><a href=\"").append(FIELD).append(fieldIndex).append("\">[ ").append(shown)
                .append(fieldIndex == focused ? CARET : "").append(" ]</a></p>");
            ++fieldIndex;
        }
        return page.append(template.substring(last)).toString();
    }

    /** The form's values as a query or a body, URL-encoded. */
    static String encode(Form form) {
        StringBuilder query = new StringBuilder();
        for (Map.Entry<String, String> entry : form.values.entrySet()) {
            if (query.length() > 0)
                query.append('&');
            query.append(URLEncoder.encode(entry.getKey(), StandardCharsets.UTF_8)).append('=')
                .append(URLEncoder.encode(entry.getValue(), StandardCharsets.UTF_8));
        }
        return query.toString();
    }

    private static Map<String, String> attributes(String tag) {
        Map<String, String> attributes = new LinkedHashMap<>();
        Matcher attribute = ATTRIBUTE.matcher(tag);
        while (attribute.find())
            attributes.put(attribute.group(1).toLowerCase(),
                           attribute.group(3) != null ? attribute.group(3) : attribute.group(4));
        return attributes;
    }

    static String escape(String text) {
        return text == null ? "" : text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    }
}
