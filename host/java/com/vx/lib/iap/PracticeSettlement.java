package com.vx.lib.iap;

import java.io.IOException;
import java.io.InputStream;
import java.net.HttpURLConnection;
import java.net.URI;
import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import java.util.Map;
import java.util.TreeMap;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Settles an order with the practice web services in place of a store: the services credit the order and say how
 * much premium currency that was. Nothing counts as bought that the services did not credit.
 */
final class PracticeSettlement {
    private static final int TIMEOUT_MS = 10_000;
    private static final Pattern SUCCESS = Pattern.compile("\"errorNo\"\\s*:\\s*0\\b");
    private static final Pattern CREDITED = Pattern.compile("\"tavo\"\\s*:\\s*\"?(-?[0-9]+(\\.[0-9]+)?)");

    private PracticeSettlement() {}

    /** The amount credited, or null when the services did not credit the order. */
    static Double settle(String base, Map<String, String> values) {
        if (base == null || !(base.startsWith("http://") || base.startsWith("https://")))
            return null;
        Map<String, String> query = new TreeMap<>(values);
        query.put("type", "googlepay");
        query.put("name", "settle_order");
        StringBuilder url = new StringBuilder(base).append(base.contains("?") ? "" : "?");
        String separator = "";
        for (Map.Entry<String, String> entry : query.entrySet()) {
            url.append(separator).append(entry.getKey()).append('=')
                .append(URLEncoder.encode(entry.getValue(), StandardCharsets.UTF_8));
            separator = "&";
        }
        try {
            HttpURLConnection connection = (HttpURLConnection) URI.create(url.toString()).toURL().openConnection();
            connection.setConnectTimeout(TIMEOUT_MS);
            connection.setReadTimeout(TIMEOUT_MS);
            connection.setInstanceFollowRedirects(false);
            if (connection.getResponseCode() != HttpURLConnection.HTTP_OK)
                return null;
            String answer;
            try (InputStream body = connection.getInputStream()) {
                answer = new String(body.readAllBytes(), StandardCharsets.UTF_8);
            }
            Matcher credited = CREDITED.matcher(answer);
            return SUCCESS.matcher(answer).find() && credited.find() ? Double.valueOf(credited.group(1)) : null;
        } catch (IOException | IllegalArgumentException failure) {
            return null;
        }
    }
}
